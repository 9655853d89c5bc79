#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class ScenarioDatabase;
class ScenarioRow;

// What the condition dialog shows for one rule, from the rule's row of table Conditions with
// the worker tags replaced. A null column is absent; the prompts stop at the first null one.
struct ConditionDialogTexts {
    bool hasTitle = false;
    std::string title;
    bool hasMessage = false;
    std::string message;
    std::vector<std::string> prompts;  // 0 to 3 response options

    // The first row whose Id is `id`; everything absent when there is none.
    static ConditionDialogTexts Read(ScenarioDatabase& database, int32_t id, const std::string& activeEntity);
    // The texts of one row; a missing column raises an error naming the table, the row and the field.
    static ConditionDialogTexts FromRow(const ScenarioRow& row, const std::string& activeEntity);
};

// Replaces the first occurrence of `tag`, found without regard to case, by `replacement`.
std::string ReplaceFirstTag(const std::string& text, const std::string& tag, const std::string& replacement);

// The worker tags of the dialog's texts, each replaced at its first occurrence in this order:
// "<ACTIVE WORKER>" by the active worker's name, "<ACTIVE WORKER.FN>" by the part before the
// name's first blank, "<ACTIVE WORKER.LN>" by the part after it (a one-word name gives the whole
// name for both); "UNKNOWN" for each when no worker is bound.
std::string DoStrReplacements(const std::string& text, const std::string& activeEntity);

}  // namespace qm
