#include "conditions/ConditionPass.h"

#include <vector>

#include "conditions/Condition.h"
#include "conditions/ConditionDialogTexts.h"
#include "conditions/RuleLiteralChecks.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "runtime/AppSettings.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "simulation/CurrentSession.h"

namespace qm {

void LoadConditionRows(ScenarioDatabase& database, Project* project, Collection<std::shared_ptr<Condition>>& into) {
    const ScenarioNames names(database);
    const std::vector<ScenarioRow> rows = database.ReadTable("Conditions");
    // Rules ask about other rules by Id (HASFIRED, RESPONSE): a repeated one would answer for two.
    CheckKeysDiffer(rows, "Conditions", {{"Id", KeyRead::Int32}}, "each rule needs an Id of its own.");
    std::vector<ScenarioFields> rowFields;
    rowFields.reserve(rows.size());
    std::vector<std::shared_ptr<Condition>> conditions;
    for (const ScenarioRow& row : rows) {
        // A bad field's error names the table, the row and the field.
        const ScenarioFields& fields = rowFields.emplace_back(row, "Conditions");
        auto condition = std::make_shared<Condition>();
        condition->SetProject(project);
        condition->SetId(fields.Int32("Id"));
        condition->SetEvaluationBasis(fields.Int32("EvalBasis"));
        condition->SetSilent(fields.Bool("Silent"));
        condition->SetTrigger(fields.Text("Trigger"));
        if (!fields.IsNull("Announcement")) condition->SetAnnouncement(fields.Text("Announcement"));
        condition->SetAction1(fields.TextOrEmpty("ResponseAction1"));
        condition->SetAction2(fields.TextOrEmpty("ResponseAction2"));
        condition->SetAction3(fields.TextOrEmpty("ResponseAction3"));
        if (!fields.IsNull("Comment")) condition->SetComment(fields.Text("Comment"));
        // The dialog reads its texts from the row when the condition fires: read now, a missing
        // column fails the load rather than that week.
        ConditionDialogTexts::FromRow(row, {});
        conditions.push_back(std::move(condition));
    }
    // A rule's literals are checked against every rule: another one may add the row it names.
    std::vector<LoadedRule> loaded;
    for (size_t index = 0; index < conditions.size(); ++index) loaded.push_back({*conditions[index], rowFields[index]});
    CheckRuleLiterals(loaded, names);
    for (auto& condition : conditions) into.Add(std::move(condition));
}

namespace {

// Takes the rules at the positions (ascending) out of the list. One goes by itself; several go
// in one walk of the list, which costs what a single removal does.
void RemovePositions(Collection<std::shared_ptr<Condition>>& conditions, const std::vector<int32_t>& positions) {
    if (positions.empty()) return;
    if (positions.size() == 1) {
        conditions.Remove(positions.front());
        return;
    }
    Collection<std::shared_ptr<Condition>> kept;
    auto next = positions.begin();
    for (int32_t position = 1; position <= conditions.Count(); ++position) {
        if (next != positions.end() && *next == position) {
            ++next;
            continue;
        }
        kept.Add(conditions.Item(position), conditions.KeyAt(position));
    }
    conditions = std::move(kept);
}

}  // namespace

void EvaluateConditionPass(Collection<std::shared_ptr<Condition>>& conditions,
                           Collection<std::shared_ptr<Condition>>& fired, int32_t basis) {
    std::shared_ptr<AppSettings> settings = CurrentSettings();
    // The rules that fire leave the list when the pass ends, however it ends: the rules after
    // them are visited in the same order as if each had left at once, and the pass walks the
    // list once however many fire.
    std::vector<int32_t> firedPositions;
    try {
        for (int32_t position = 1; position <= conditions.Count(); ++position) {
            Condition& condition = *conditions.Item(position);
            if (settings->ConditionEnabled(condition.Id()) && condition.Evaluate(basis)) {
                firedPositions.push_back(position);
                fired.Add(conditions.Item(position));
                condition.Fire();
            }
        }
    } catch (...) {
        RemovePositions(conditions, firedPositions);
        throw;
    }
    RemovePositions(conditions, firedPositions);
}

}  // namespace qm
