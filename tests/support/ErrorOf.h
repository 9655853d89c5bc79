#pragma once

#include <cstdint>
#include <functional>

#include "core/RuntimeError.h"

namespace qm::test {

// The number of the RuntimeError the action raises, 0 when it raises none.
inline int32_t ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

}  // namespace qm::test
