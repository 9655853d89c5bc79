#pragma once

#include <string>
#include <vector>

#include "runtime/ScenarioDatabase.h"

namespace qm {

// How the load reads one field of a key, so that the check below compares the keys the load
// will compare: names and ids kept as text without regard to case, as the keyed collections
// compare them; whole numbers rounded half to even to their width, so that 1.4 repeats 1;
// numbers that only find rows of another table, by value, as the database compares them.
enum class KeyRead { Text, Int16, Int32, Number };

struct KeyField {
    KeyField(const char* name, KeyRead read = KeyRead::Text) : name(name), read(read) {}
    std::string name;
    KeyRead read;
};

// Checks that the rows of one scenario table give each key once, made while the scenario loads:
// a repeated key would have one row shadow the other, or count twice, and the run would go wrong
// weeks later. The key is one or more fields. The refusal names the later row, its last key
// field and the earlier row with the same key; `reason` says why the key must not repeat.
void CheckKeysDiffer(const std::vector<ScenarioRow>& rows, const std::string& table,
                     const std::vector<KeyField>& keyFields, const std::string& reason);

// The keys of the rows (one field, as text, case folded), for looking a name up without regard to case.
std::vector<std::string> FoldedKeys(const std::vector<ScenarioRow>& rows, const std::string& table,
                                    const std::string& field);

}  // namespace qm
