#include "conditions/WorkerArguments.h"

#include <optional>
#include <string>

#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

bool IsAvailability(double value) { return kRuleAvailabilityRange.Holds(value); }

namespace {

// Any number a single holds, as the models keep their products finite within it: a probability,
// trust or knowledge past 1 or below 0 is stored as it is, and energy and morale store a negative
// value as 0. The availability is bounded by the whole day.
std::optional<RealRange> SettableRange(int32_t code) {
    switch (code) {
    case 1:
    case 4:
    case 5:
    case 6: return kAnyReal;
    case 2:
    case 3: return kNonNegativeReal;
    case 7: return kRuleAvailabilityRange;
    default: return std::nullopt;
    }
}

// Energy (2) and morale (3) store a negative value as 0.
bool StoresNegativeAsZero(int32_t code) { return code == 2 || code == 3; }

double Stored(int32_t code, double value) { return StoresNegativeAsZero(code) ? Worker::NotNegative(value) : value; }

}  // namespace

double Settable(int32_t code, double value) {
    const auto range = SettableRange(code);
    if (!range)
        Raise(ErrorNumber::InvalidArgument, "SetWorkerAttribute",
              "No worker attribute has the code " + std::to_string(code));
    const double stored = Stored(code, value);
    return WithinRange(stored, NumberToText(stored), *range);
}

bool IsSettable(int32_t code, double value) {
    const auto range = SettableRange(code);
    return range && range->Holds(Stored(code, value));
}

std::string SettableWanted(int32_t code) {
    const auto range = SettableRange(code);
    if (!range) return "a number";
    // Where a negative value is stored as 0, only the upper end refuses.
    if (StoresNegativeAsZero(code)) return "a number of at most " + NumberToText(range->highest);
    return "a number " + RangeText(*range);
}

bool IsNameOrActive(const Token& token) { return token.Kind() == Token::String || IsKeyword(token, "ACTIVE"); }

bool IsNumber(const Token& token) { return token.Kind() == Token::Number; }

TokenGroup PopArguments(Stack& stack, int count) { return stack.PopGroup(static_cast<size_t>(count)); }

std::vector<std::shared_ptr<Worker>> PoolWorkers(const Project& project) {
    std::vector<std::shared_ptr<Worker>> workers;
    if (project.Resources())
        for (const auto& worker : *project.Resources()) workers.push_back(worker);
    return workers;
}

bool IsWorkingATask(const Worker& worker, std::string& task, const Project& project) {
    if (!worker.IsOnProject()) return false;
    for (int16_t slot = 1; slot <= 3; ++slot) {
        task = worker.TaskAssignment(slot);
        if (project.IsActiveTask(task)) return true;
    }
    return false;
}

}  // namespace qm
