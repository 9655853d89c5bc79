#pragma once

#include <functional>
#include <string>

#include "runtime/RuntimeError.h"

namespace qm::test {

// The number of the RuntimeError that `action` raises (0 when it raises none); its
// description goes to `description` when given.
inline int32_t ErrorOf(const std::function<void()>& action, std::string* description = nullptr) {
    try {
        action();
    } catch (const RuntimeError& error) {
        if (description) *description = error.Description();
        return error.Number();
    }
    return 0;
}

}  // namespace qm::test
