/*
 * Detects repeated keys among a table's rows by reading each key field the way the load will and
 * mapping the resulting texts to the row number that first gave them; the first repeat refuses the
 * load through ScenarioFields. Also folds the case of one text field across all rows, for lookups
 * by name.
 */
#include "project/ScenarioKeys.h"

#include <cstdint>
#include <map>

#include "project/ScenarioFields.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextCompare.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

// The field as the load reads it, as text that is equal for equal keys.
std::string ReadKey(const ScenarioFields& fields, const KeyField& field) {
    switch (field.read) {
    case KeyRead::Int16: return std::to_string(fields.Int16(field.name));
    case KeyRead::Int32: return std::to_string(fields.Int32(field.name));
    case KeyRead::Number: {
        const Variant value = fields.Value(field.name);
        // A numeric value is keyed by its number text, so 1 and 1.0 give one key; any other value
        // is compared as case-folded text.
        return value.IsNumeric() ? NumberToText(value.ToDouble()) : FoldCase(value.ToString());
    }
    case KeyRead::Text: break;
    }
    // Text breaks out of the switch to this case-folded read, which also serves any other
    // enumerator value.
    return FoldCase(fields.Text(field.name));
}

}  // namespace

void CheckKeysDiffer(const std::vector<ScenarioRow>& rows, const std::string& table,
                     const std::vector<KeyField>& keyFields, const std::string& reason) {
    std::map<std::vector<std::string>, int64_t> rowOfKey;
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, table);
        std::vector<std::string> key;
        std::string named;
        for (const KeyField& field : keyFields) {
            key.push_back(ReadKey(fields, field));
            // The stored text is read for the message alone, so the refusal shows what the row
            // holds, not the key as read.
            const std::string stored = fields.Text(field.name);
            named += (named.empty() ? "" : " and ") + field.name + " " + stored;
            // An Int16 field holding 1.4 is named as "1.4 (read as 1)", showing why it repeats the
            // row holding 1.
            if (field.read != KeyRead::Text && key.back() != stored) named += " (read as " + key.back() + ")";
        }
        // On a repeat emplace leaves the map as it was and points to the first row that gave the
        // key, so that row is the one named.
        const auto [earlier, added] = rowOfKey.emplace(std::move(key), row.Number());
        // The refusal names the last key field and uses the singular or plural wording by the
        // number of key fields.
        if (!added)
            fields.Refuse(keyFields.back().name, ErrorNumber::DuplicateKey,
                          "The " + named + (keyFields.size() == 1 ? " is already that of row " : " are already those of row ") +
                              std::to_string(earlier->second) + "; " + reason);
    }
}

std::vector<std::string> FoldedKeys(const std::vector<ScenarioRow>& rows, const std::string& table,
                                    const std::string& field) {
    std::vector<std::string> keys;
    for (const ScenarioRow& row : rows) keys.push_back(FoldCase(ScenarioFields(row, table).Text(field)));
    return keys;
}

}  // namespace qm
