#pragma once

#include <cstdint>
#include <string>

#include "core/Project.h"

namespace qm {

// Project operations that the built-ins call and that the weekly run and the scenario loader
// are still adding to Project. Each call reaches the project's own operation as soon as it is
// there; until then it returns false and the built-in reports the operation as missing
// through the rule's error path (the status text is written through the Status event).

template <class P = Project>
bool TryConclude(P& project) {
    if constexpr (requires { project.Conclude(); }) {
        project.Conclude();
        return true;
    } else {
        return false;
    }
}

template <class P = Project>
void WriteStatus(P& project, const std::string& text) {
    if constexpr (requires { project.Status(text); }) project.Status(text);
    else project.Events().Status.Raise(text);
}

template <class P = Project>
bool TryAddToBudgetSpent(P& project, int32_t kind, const std::string& taskId, int32_t amount) {
    if constexpr (requires { project.AddToBudgetSpent(kind, taskId, amount); }) {
        project.AddToBudgetSpent(kind, taskId, amount);
        return true;
    } else {
        return false;
    }
}

template <class P = Project>
bool TryModifyBudget(P& project, int32_t kind, const std::string& taskId, int32_t amount) {
    if constexpr (requires { project.ModifyBudget(kind, taskId, amount); }) {
        project.ModifyBudget(kind, taskId, amount);
        return true;
    } else {
        return false;
    }
}

}  // namespace qm
