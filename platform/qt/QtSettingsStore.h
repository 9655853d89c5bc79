#pragma once

#include <QSettings>

#include "runtime/SettingsStore.h"

namespace qm {

// The registry stand-in on QSettings (organisation "Corvath", application "Quillmarsh").
// The program's own key "Software\Corvath\Quillmarsh\Settings" is the group "Settings"; any
// other key path becomes nested groups of its parts. Value names match without regard to
// case, as registry names did. Texts are stored as texts; 32-bit values keep their type
// across runs, so a number never comes back as text.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();

    std::optional<Variant> Query(const std::string& keyPath, const std::string& name) override;
    void Set(const std::string& keyPath, const std::string& name, const Variant& value) override;
    void Remove(const std::string& keyPath, const std::string& name) override;

private:
    // The stored key for a value: the group of the key path and the name as first written.
    QString StoredKey(const std::string& keyPath, const std::string& name);

    QSettings settings_;
};

}  // namespace qm
