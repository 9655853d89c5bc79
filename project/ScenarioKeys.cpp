#include "project/ScenarioKeys.h"

#include <cstdint>
#include <map>

#include "project/ScenarioFields.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextCompare.h"

namespace qm {

void CheckKeysDiffer(const std::vector<ScenarioRow>& rows, const std::string& table,
                     const std::vector<std::string>& keyFields, const std::string& reason) {
    std::map<std::vector<std::string>, int64_t> rowOfKey;
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, table);
        std::vector<std::string> key;
        std::string named;
        for (const std::string& field : keyFields) {
            const std::string value = fields.Text(field);
            key.push_back(FoldCase(value));
            named += (named.empty() ? "" : " and ") + field + " " + value;
        }
        const auto [earlier, added] = rowOfKey.emplace(std::move(key), row.Number());
        if (!added)
            fields.Refuse(keyFields.back(), ErrorNumber::DuplicateKey,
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
