/*
 * Maps registry-style key paths and value names onto one user-scope QSettings store. Each call
 * first turns the key path into a settings group and finds the name as it was first stored,
 * ignoring case, then reads, writes or removes that key; writes and removals are flushed at once.
 */
#include "platform/qt/QtSettingsStore.h"

#include "runtime/TextCompare.h"

namespace qm {

namespace {
constexpr std::string_view kProgramKey = "Software/Corvath/Quillmarsh/";

// Backslashes become slashes and outer ones are dropped, so "\Software\...\Settings\" and
// "Software/.../Settings" give one group. A longer path that starts with the program's own key, in
// any case, loses that prefix, leaving e.g. "Settings"; an empty result is the top level.
QString GroupOf(const std::string& keyPath) {
    std::string group = keyPath;
    for (char& c : group)
        if (c == '\\') c = '/';
    while (!group.empty() && group.front() == '/') group.erase(group.begin());
    while (!group.empty() && group.back() == '/') group.pop_back();
    if (group.size() > kProgramKey.size() && EqualsNoCase(group.substr(0, kProgramKey.size()), kProgramKey))
        group.erase(0, kProgramKey.size());
    return QString::fromStdString(group);
}
}  // namespace

QtSettingsStore::QtSettingsStore() : settings_(QSettings::UserScope, "Corvath", "Quillmarsh") {}

QString QtSettingsStore::StoredKey(const std::string& keyPath, const std::string& name) {
    QString group = GroupOf(keyPath);
    QString wanted = QString::fromStdString(name);
    settings_.beginGroup(group);
    const QStringList names = settings_.childKeys();
    settings_.endGroup();
    // When several stored names match apart from case, the last one listed wins; when none
    // matches, the name is used as given.
    for (const QString& stored : names)
        if (EqualsNoCase(stored.toStdString(), name)) wanted = stored;
    return group.isEmpty() ? wanted : group + "/" + wanted;
}

std::optional<Variant> QtSettingsStore::Query(const std::string& keyPath, const std::string& name) {
    QString key = StoredKey(keyPath, name);
    if (!settings_.contains(key)) return std::nullopt;
    QVariant stored = settings_.value(key);
    switch (stored.typeId()) {
    case QMetaType::Long:
    case QMetaType::Int:
        return Variant(static_cast<int32_t>(stored.toLongLong()));
    default:
        return Variant(stored.toString().toStdString());
    }
}

void QtSettingsStore::Set(const std::string& keyPath, const std::string& name, const Variant& value) {
    QString key = StoredKey(keyPath, name);
    if (value.Type() == VarType::Integer || value.Type() == VarType::Long)
        // The INI format writes an int as bare text; a long goes out typed and reads back typed.
        settings_.setValue(key, QVariant::fromValue<long>(value.ToInt32()));
    else
        settings_.setValue(key, QString::fromStdString(value.ToString()));
    settings_.sync();
}

void QtSettingsStore::Remove(const std::string& keyPath, const std::string& name) {
    settings_.remove(StoredKey(keyPath, name));
    settings_.sync();
}

}  // namespace qm
