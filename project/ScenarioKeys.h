#pragma once

#include <string>
#include <vector>

#include "runtime/ScenarioDatabase.h"

namespace qm {

// Checks that the rows of one scenario table give each key once, made while the scenario loads:
// a repeated key would have one row shadow the other, or count twice, and the run would go wrong
// weeks later. The key is one or more fields, compared as text without regard to case, as the
// collections that hold the rows compare their keys. The refusal names the later row, its last
// key field and the earlier row with the same key; `reason` says why the key must not repeat.
void CheckKeysDiffer(const std::vector<ScenarioRow>& rows, const std::string& table,
                     const std::vector<std::string>& keyFields, const std::string& reason);

// The keys of the rows (one field, as text, case folded), for looking a name up without regard to case.
std::vector<std::string> FoldedKeys(const std::vector<ScenarioRow>& rows, const std::string& table,
                                    const std::string& field);

}  // namespace qm
