/*
 * Builds the condition dialog's texts from a rule's row of table Conditions and replaces the
 * active-worker tags in them. Read finds the row by Id, and FromRow reads the title, the message
 * and up to three prompts, passing each through DoStrReplacements.
 */
#include "conditions/ConditionDialogTexts.h"

#include "project/ScenarioFields.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

std::string ReplaceFirstTag(const std::string& text, const std::string& tag, const std::string& replacement) {
    // The text is upper-cased only for the search, so tags must be given in capitals. The
    // replacement goes into the original text at the offset found, which assumes upper-casing
    // keeps every character's position.
    size_t at = ToUpper(text).find(tag);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + replacement + text.substr(at + tag.size());
}

std::string DoStrReplacements(const std::string& text, const std::string& activeEntity) {
    std::string name = activeEntity.empty() ? "UNKNOWN" : activeEntity;
    std::string firstName = name, lastName = name;
    // Splits at the first blank only: "Mary Ann Lee" gives the first name "Mary" and the last name
    // "Ann Lee".
    if (size_t blank = activeEntity.find(' '); blank != std::string::npos) {
        firstName = activeEntity.substr(0, blank);
        lastName = activeEntity.substr(blank + 1);
    }
    // "<ACTIVE WORKER>" cannot match inside the .FN or .LN tags, whose '.' stands where its '>'
    // is, so replacing it first leaves them intact.
    std::string result = ReplaceFirstTag(text, "<ACTIVE WORKER>", name);
    result = ReplaceFirstTag(result, "<ACTIVE WORKER.FN>", firstName);
    return ReplaceFirstTag(result, "<ACTIVE WORKER.LN>", lastName);
}

ConditionDialogTexts ConditionDialogTexts::Read(ScenarioDatabase& database, int32_t id,
                                                const std::string& activeEntity) {
    std::vector<ScenarioRow> rows = database.ReadWhere("Conditions", "Id", Variant(id));
    return rows.empty() ? ConditionDialogTexts() : FromRow(rows.front(), activeEntity);
}

ConditionDialogTexts ConditionDialogTexts::FromRow(const ScenarioRow& row, const std::string& activeEntity) {
    ScenarioFields fields(row, "Conditions");
    ConditionDialogTexts texts;
    if (!fields.IsNull("Title")) {
        texts.hasTitle = true;
        texts.title = DoStrReplacements(fields.Text("Title"), activeEntity);
    }
    if (!fields.IsNull("Message")) {
        texts.hasMessage = true;
        texts.message = DoStrReplacements(fields.Text("Message"), activeEntity);
    }
    for (const char* column : {"ResponsePrompt1", "ResponsePrompt2", "ResponsePrompt3"}) {
        // Stops at the first null prompt, so prompt 3 is ignored whenever prompt 2 is null.
        if (fields.IsNull(column)) break;
        texts.prompts.push_back(DoStrReplacements(fields.Text(column), activeEntity));
    }
    return texts;
}

}  // namespace qm
