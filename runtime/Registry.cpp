/*
 * Reads and writes named values through the installed settings store, quietly falling back to
 * defaults or doing nothing when no store is installed.
 */
#include "runtime/Registry.h"

#include "runtime/Platform.h"
#include "runtime/SettingsStore.h"

namespace qm {

std::string GetAppRegKeyValue(const std::string& name, const std::string& defaultValue) {
    Variant value = QueryRegKeyValue(AppSettingsKeyPath, name);
    // Only a text or a 32-bit integer counts; any other stored type gives the default.
    if (value.Type() != VarType::String && value.Type() != VarType::Long) return defaultValue;
    std::string text = value.ToString();
    // A stored empty text is treated as missing.
    return text.empty() ? defaultValue : text;
}

void SaveAppRegKeyValue(const std::string& name, const std::string& value) {
    SetRegKeyValue(AppSettingsKeyPath, name, value, RegSz);
}

Variant QueryRegKeyValue(const std::string& keyPath, const std::string& name) {
    SettingsStore* store = Platform().settingsStore;
    if (!store) return {};
    // A value the store cannot give comes back as an empty Variant.
    return store->Query(keyPath, name).value_or(Variant());
}

void SetRegKeyValue(const std::string& keyPath, const std::string& name, const Variant& value, int32_t valueType) {
    SettingsStore* store = Platform().settingsStore;
    if (!store) return;
    // Any other value type writes nothing.
    if (valueType == RegSz)
        store->Set(keyPath, name, value.ToString());
    else if (valueType == RegDword)
        store->Set(keyPath, name, value.ToInt32());
}

}  // namespace qm
