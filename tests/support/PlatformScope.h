#pragma once

#include "runtime/Platform.h"

namespace qm::test {

// Puts the process-wide platform services back as they were when the scope ends, so a test
// can install its own prompter, settings store or database opener.
class PlatformScope {
public:
    PlatformScope() : saved_(Platform()) {}
    ~PlatformScope() { Platform() = saved_; }
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;

private:
    PlatformServices saved_;
};

}  // namespace qm::test
