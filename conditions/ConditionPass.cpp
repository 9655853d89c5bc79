#include "conditions/ConditionPass.h"

#include "conditions/Condition.h"
#include "core/AppSettings.h"
#include "core/CurrentSession.h"
#include "core/ScenarioDatabase.h"

namespace qm {

namespace {
// A column left null gives the empty text.
std::string TextOf(const ScenarioRow& row, const char* column) {
    return row.IsNull(column) ? std::string() : row[column].ToString();
}
}  // namespace

void LoadConditionRows(ScenarioDatabase& database, Project* project, Collection<std::shared_ptr<Condition>>& into) {
    for (const ScenarioRow& row : database.ReadTable("Conditions")) {
        auto condition = std::make_shared<Condition>();
        condition->SetProject(project);
        condition->SetId(row["Id"].ToInt32());
        condition->SetEvaluationBasis(row["EvalBasis"].ToInt32());
        condition->SetSilent(row["Silent"].ToBool());
        condition->SetTrigger(TextOf(row, "Trigger"));
        if (!row.IsNull("Announcement")) condition->SetAnnouncement(row["Announcement"].ToString());
        condition->SetAction1(TextOf(row, "ResponseAction1"));
        condition->SetAction2(TextOf(row, "ResponseAction2"));
        condition->SetAction3(TextOf(row, "ResponseAction3"));
        if (!row.IsNull("Comment")) condition->SetComment(row["Comment"].ToString());
        into.Add(std::move(condition));
    }
}

void EvaluateConditionPass(Collection<std::shared_ptr<Condition>>& conditions,
                           Collection<std::shared_ptr<Condition>>& fired, int32_t basis) {
    std::shared_ptr<AppSettings> settings = g_objSettings();
    int32_t position = 1;
    while (position <= conditions.Count()) {
        std::shared_ptr<Condition> condition = conditions.Item(position);
        if (settings->ConditionEnabled(condition->Id()) && condition->Evaluate(basis)) {
            conditions.Remove(position);
            fired.Add(condition);
            condition->Fire();
        } else {
            ++position;
        }
    }
}

}  // namespace qm
