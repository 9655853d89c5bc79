#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/Stack.h"
#include "conditions/Token.h"
#include "project/RealRange.h"

namespace qm {

class Project;
class Worker;

// How the worker built-ins read their arguments and a worker's current task.

// The most availability a rule may give a worker: the whole day, 24 hours of the 8-hour working
// day. More would only overflow the day's hours in a later week, when the rule is long past.
inline constexpr RealRange kRuleAvailabilityRange{0, 3};
inline constexpr const char* kAvailabilityWanted = "an availability from 0 to 3 (the whole day)";
bool IsAvailability(double value);

// A rule may store in the worker attribute of the code (1 to 7) any number a single holds, past
// the range a scenario row may give it, and an availability up to the whole day: beyond a single
// the models' products would overflow in a later week. `Settable` gives what the setter stores for
// `value` (energy and morale store a negative value as 0) when the attribute's range holds it;
// otherwise it raises (overflow, or invalid argument below 0) before anything is stored, naming
// the value and the range.
double Settable(int32_t code, double value);
// Whether the setter of the code takes the value, and how a refusal words what it takes.
bool IsSettable(int32_t code, double value);
std::string SettableWanted(int32_t code);

// A quoted name or "ACTIVE": the ways a single worker may be written.
bool IsNameOrActive(const Token& token);
bool IsNumber(const Token& token);

// Takes `count` arguments off the stack, whatever their kinds, and gives them back in written
// order. The caller has checked the depth.
TokenGroup PopArguments(Stack& stack, int count);

// The pool's workers in pool order; none while the project has no pool.
std::vector<std::shared_ptr<Worker>> PoolWorkers(const Project& project);

// The worker's current task: the first assignment slot, in slot order, whose task is active
// today. False when the worker is off the project (task untouched) or no slot is active.
bool IsWorkingATask(const Worker& worker, std::string& task, const Project& project);

}  // namespace qm
