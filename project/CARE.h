#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Persistent.h"
#include "runtime/RuntimeError.h"

namespace qm {

class ScenarioFields;
class Task;

// A mix of the four work roles, weighted 1 Creator, 2 Advancer, 3 Refiner, 4 Executor.
class CARE : public Persistent {
public:
    enum Role : int32_t { Creator = 1, Advancer = 2, Refiner = 3, Executor = 4 };

    // The weight of role 1 to 4; any other index reads 0 and writes nothing.
    double Component(int32_t index) const;
    void SetComponent(int32_t index, double value);

    // How well a group of workers covers the task's mix: 0.75 when it covers none of the
    // task's neighbouring role pairs, 1.0 when it covers all. `workers` is any range of worker
    // pointers whose members offer CARE().
    template <typename Workers>
    double Match(const Workers& workers, const Task& task) const;

    // The mix of a scenario row (of Tasks or Workers): its columns Advancer, Creator, Refiner and
    // Executor, read in that order, each a share from 0 to 1.
    static std::shared_ptr<CARE> FromRow(const ScenarioFields& fields);

    // The group's mix: per role the greatest weight among the given mixes (0 for none); a
    // missing mix raises "object not set".
    static CARE Strongest(const std::vector<const CARE*>& mixes);
    // The coverage score of a group mix against a task mix. A task whose four neighbour
    // products are all 0 requires nothing and is fully covered (1.0).
    static double Coverage(const CARE& group, const CARE& task);

    std::string ClassName() const override { return "CARE"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::array<double, 4> weights_{};
};

// The task's mix, raising "object not set" when the task has none.
const CARE& RequiredCARE(const Task& task);

template <typename Workers>
double CARE::Match(const Workers& workers, const Task& task) const {
    std::vector<const CARE*> mixes;
    for (const auto& worker : workers) mixes.push_back(worker->CARE().get());
    return Coverage(Strongest(mixes), RequiredCARE(task));
}

}  // namespace qm
