#pragma once

#include <cstdint>
#include <string>

#include "runtime/Variant.h"

namespace qm {

// The program's own key in the settings store.
inline constexpr const char* AppSettingsKeyPath = "Software\\Corvath\\Quillmarsh\\Settings";

// Value types of the settings store's writes: a text, or a 32-bit integer.
inline constexpr int32_t RegSz = 1;
inline constexpr int32_t RegDword = 4;

// Values of the current user's settings store (Platform().settingsStore). Without a store,
// reads give their default (or an empty value) and writes do nothing; failures are not reported.

// The named value under the program's key as text, or `defaultValue` when it is missing or empty.
std::string GetAppRegKeyValue(const std::string& name, const std::string& defaultValue);
// Writes a text value under the program's key.
void SaveAppRegKeyValue(const std::string& name, const std::string& value);
// The value under any key path: a text or a 32-bit integer, empty when it cannot be read.
Variant QueryRegKeyValue(const std::string& keyPath, const std::string& name);
// Writes `value` as a text (RegSz) or a 32-bit integer (RegDword); other types write nothing.
void SetRegKeyValue(const std::string& keyPath, const std::string& name, const Variant& value, int32_t valueType);

}  // namespace qm
