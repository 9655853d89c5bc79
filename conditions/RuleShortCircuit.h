#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conditions/Token.h"

namespace qm {

class Project;

// Where a trigger may pass over the right operand of an AND or OR whose left operand already
// decides it: false before AND, true before OR. Only an operand that can change nothing and
// cannot fail is passed over: relations, NOT, AND and OR over yes/no values, the queries
// HASFIRED, ONPROJECT and AVGOTASSIGNED with written arguments of the kinds they take,
// TASKPERCENTCOMPLETE of a written task while that task is in the project, and TASKMEMBER with a
// written task and skill while that task is not under way (it then has nobody to choose, so it
// binds no worker). A trigger that holds "ANY" passes over nothing, since its scans run parts of
// the list out of order.

// What must hold of a task, when the operand is reached, for the operand to be passed over.
struct TaskCheck {
    std::string task;
    bool idle;  // true: not under way (TASKMEMBER); false: in the project (TASKPERCENTCOMPLETE)
    // The task's position in the network's tasks (0: none) and the membership stamp it was
    // looked up under (0: never): a check made every day looks the id up again only after
    // tasks have come or gone.
    mutable int32_t position = 0;
    mutable uint64_t positionStamp = 0;
    bool operator==(const TaskCheck& other) const { return task == other.task && idle == other.idle; }
};

struct PassableOperand {
    int16_t conjunction = 0;  // position of the AND or OR whose right operand starts here; 0: none
    int16_t depth = 0;        // values on the stack there, the left operand's value the top one
    std::vector<TaskCheck> taskChecks;
};

// For each position of the postfix list (from 1, at index position - 1), the operand starting
// there that may be passed over; empty when the list offers none.
std::vector<PassableOperand> PassableOperands(const std::vector<TokenPtr>& tokens);

// Whether the operand's task checks hold in the project now, so that it may be passed over.
bool TaskChecksHold(const PassableOperand& operand, const Project* project);

// The value of the AND or OR token `conjunction` when its left operand's value decides it alone
// (a yes/no value or the null token, false before AND or true before OR); none otherwise.
std::optional<bool> DecidedConjunction(const Token& left, const Token& conjunction);

}  // namespace qm
