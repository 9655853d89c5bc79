/*
 * Keeps settings in a map keyed by the case-folded key path and value name, so reads, writes and
 * removals match regardless of case.
 */
#include "tests/support/MemorySettingsStore.h"

#include "runtime/TextCompare.h"

namespace qm::test {

std::pair<std::string, std::string> MemorySettingsStore::Slot(const std::string& keyPath, const std::string& name) {
    return {FoldCase(keyPath), FoldCase(name)};
}

std::optional<Variant> MemorySettingsStore::Query(const std::string& keyPath, const std::string& name) {
    auto found = values_.find(Slot(keyPath, name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void MemorySettingsStore::Set(const std::string& keyPath, const std::string& name, const Variant& value) {
    // Setting a slot that already holds a value replaces it.
    values_[Slot(keyPath, name)] = value;
}

void MemorySettingsStore::Remove(const std::string& keyPath, const std::string& name) {
    // Removing a slot that holds nothing does nothing.
    values_.erase(Slot(keyPath, name));
}

}  // namespace qm::test
