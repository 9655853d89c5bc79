#pragma once

#include <optional>
#include <string>

#include "runtime/Variant.h"

namespace qm {

// The per-user store of named values that stands in for the registry: texts and 32-bit
// integers by key path and value name. A value that was never written reads as missing.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<Variant> Query(const std::string& keyPath, const std::string& name) = 0;
    virtual void Set(const std::string& keyPath, const std::string& name, const Variant& value) = 0;
    virtual void Remove(const std::string& keyPath, const std::string& name) = 0;
};

}  // namespace qm
