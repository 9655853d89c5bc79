#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/Stack.h"
#include "conditions/Token.h"

namespace qm {

class Project;
class Worker;

// How the worker built-ins read their arguments and a worker's current task.

// The most availability a rule may give a worker: the whole day, 24 hours of the 8-hour working
// day. More would only overflow the day's hours in a later week, when the rule is long past.
inline constexpr double kMostAvailability = 3;
inline constexpr const char* kAvailabilityWanted = "an availability from 0 to 3 (the whole day)";
bool IsAvailability(double value);

// A quoted name or "ACTIVE": the ways a single worker may be written.
bool IsNameOrActive(const Token& token);
bool IsNumber(const Token& token);

// Takes `count` arguments off the stack, whatever their kinds, and gives them back in written
// order. The caller has checked the depth.
std::vector<TokenPtr> PopArguments(Stack& stack, int count);

// The pool's workers in pool order; none while the project has no pool.
std::vector<std::shared_ptr<Worker>> PoolWorkers(const Project& project);

// The worker's current task: the first assignment slot, in slot order, whose task is active
// today. False when the worker is off the project (task untouched) or no slot is active.
bool IsWorkingATask(const Worker& worker, std::string& task, const Project& project);

}  // namespace qm
