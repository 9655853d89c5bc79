/*
 * Holds four role weights read from a scenario row and merges several mixes into a group mix by
 * keeping each role's greatest weight. It scores a group against a task by how much of the task's
 * neighbouring-role products the group matches. The weights are archived in role order.
 */
#include "project/CARE.h"

#include "project/ScenarioFields.h"
#include "project/Task.h"
#include "runtime/Archive.h"

namespace qm {

std::shared_ptr<CARE> CARE::FromRow(const ScenarioFields& fields) {
    auto care = std::make_shared<CARE>();
    care->SetComponent(Advancer, fields.NonNegativeDouble("Advancer"));
    care->SetComponent(Creator, fields.NonNegativeDouble("Creator"));
    care->SetComponent(Refiner, fields.NonNegativeDouble("Refiner"));
    care->SetComponent(Executor, fields.NonNegativeDouble("Executor"));
    return care;
}

namespace {
// Products of neighbouring roles in the cycle Creator, Advancer, Refiner, Executor.
std::array<double, 4> NeighbourProducts(const CARE& mix) {
    std::array<double, 4> products{};
    // role % 4 + 1 pairs 1 with 2, 2 with 3, 3 with 4 and 4 with 1, so Executor wraps to Creator
    // and slot 0 holds Creator x Advancer.
    for (int32_t role = CARE::Creator; role <= CARE::Executor; ++role)
        products[role - 1] = mix.Component(role) * mix.Component(role % 4 + 1);
    return products;
}
}  // namespace

double CARE::Component(int32_t index) const {
    return index >= Creator && index <= Executor ? weights_[index - 1] : 0.0;
}

void CARE::SetComponent(int32_t index, double value) {
    if (index >= Creator && index <= Executor) weights_[index - 1] = value;
}

CARE CARE::Strongest(const std::vector<const CARE*>& mixes) {
    CARE group;
    for (const CARE* mix : mixes) {
        // A null mix raises even when earlier mixes have already been merged.
        if (!mix) Raise(ErrorNumber::ObjectNotSet, "CARE.Match");
        for (int32_t role = Creator; role <= Executor; ++role)
            if (mix->Component(role) > group.Component(role)) group.SetComponent(role, mix->Component(role));
    }
    return group;
}

double CARE::Coverage(const CARE& group, const CARE& task) {
    std::array<double, 4> offered = NeighbourProducts(group);
    std::array<double, 4> required = NeighbourProducts(task);
    double covered = 0;
    double requiredTotal = 0;
    // Each pair counts only as much as both offer and require: an offer of 0.2 against a need of
    // 0.5 counts 0.2.
    for (size_t k = 0; k < 4; ++k) {
        covered += offered[k] < required[k] ? offered[k] : required[k];
        requiredTotal += required[k];
    }
    if (requiredTotal == 0) return 1.0;
    // For example, covering 0.3 of a required 0.6 scores 0.75 + 0.25 x 0.5 = 0.875, and extra
    // cover never lifts it past 1.
    return 0.75 + 0.25 * covered / requiredTotal;
}

const CARE& RequiredCARE(const Task& task) {
    if (!task.CARE()) Raise(ErrorNumber::ObjectNotSet, "CARE.Match", "Task " + task.Id() + " has no role mix.");
    return *task.CARE();
}

void CARE::WriteProperties(Archive& archive) const {
    for (double weight : weights_) archive.WriteProperty(weight);
}

void CARE::ReadProperties(Archive& archive, float) {
    for (double& weight : weights_) archive.ReadProperty(weight);
}

}  // namespace qm
