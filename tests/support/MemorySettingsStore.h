#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "runtime/SettingsStore.h"

namespace qm::test {

// A settings store held in memory; key paths and value names match without regard to case,
// as the registry's do.
class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<Variant> Query(const std::string& keyPath, const std::string& name) override;
    void Set(const std::string& keyPath, const std::string& name, const Variant& value) override;
    void Remove(const std::string& keyPath, const std::string& name) override;

private:
    static std::pair<std::string, std::string> Slot(const std::string& keyPath, const std::string& name);

    std::map<std::pair<std::string, std::string>, Variant> values_;
};

}  // namespace qm::test
