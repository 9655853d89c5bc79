#include "planning/ResourcePlan.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "project/Skills.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

// An action finds its line by the LineId's value, as the database compares it: one whose LineId
// no line has (2 beside a line's 2.4) would be lost without a word.
void CheckActionsHaveLines(const std::vector<ScenarioRow>& actions, const std::vector<ScenarioRow>& lines) {
    std::set<double> lineIds;
    for (const ScenarioRow& line : lines) lineIds.insert(ScenarioFields(line, "ResourcePlan").Value("LineId").ToDouble());
    for (const ScenarioRow& action : actions) {
        ScenarioFields fields(action, "ResourceActions");
        const Variant id = fields.Value("LineId");
        if (!id.IsNumeric() || !lineIds.count(id.ToDouble()))
            fields.Refuse("LineId", ErrorNumber::InvalidArgument,
                          "No row of table ResourcePlan has the LineId " + id.ToString() +
                              ", so the action belongs to no line of the plan.");
    }
}

}  // namespace

void ResourcePlan::LoadFromDatabase(ScenarioDatabase& database, const Skills& catalogue) {
    const std::vector<ScenarioRow> rows = database.ReadTable("ResourcePlan");
    // The actions find their line by its LineId: a repeated one would give both lines the same
    // actions, one stored as text would find none.
    CheckKeysDiffer(rows, "ResourcePlan", {{"LineId", KeyRead::Number}}, "each line of the plan needs a LineId of its own.");
    const std::vector<std::string> workers = FoldedKeys(database.ReadTable("Workers"), "Workers", "Name");
    const std::vector<ScenarioRow> actions = database.ReadTable("ResourceActions");
    // A line holds one action a week: a repeated week would fail to be stored.
    CheckKeysDiffer(actions, "ResourceActions", {{"LineId", KeyRead::Number}, {"WeekNum", KeyRead::Int16}},
                    "a line of the plan holds one action a week.");
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, "ResourcePlan");
        if (!fields.Value("LineId").IsNumeric())
            fields.Refuse("LineId", ErrorNumber::TypeMismatch,
                          "The LineId '" + fields.Text("LineId") +
                              "' is not a number, so no row of table ResourceActions can name its line.");
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(catalogue.SkillIdOf(fields, "SkillId"));
        line->SetResourceName(fields.TextOrEmpty("ResourceName"));
        // Staffing the line would look for a worker the scenario does not have, week after week.
        if (!line->ResourceName().empty() &&
            std::find(workers.begin(), workers.end(), FoldCase(line->ResourceName())) == workers.end())
            fields.Refuse("ResourceName", ErrorNumber::InvalidArgument,
                          "The worker '" + line->ResourceName() + "' is not in the Workers table.");
        for (const ScenarioRow& actionRow : database.ReadWhere("ResourceActions", "LineId", fields.Value("LineId"))) {
            ScenarioFields actionFields(actionRow, "ResourceActions");
            auto action = std::make_shared<ResourcePlanAction>();
            action->SetWeekNum(actionFields.Int16("WeekNum"));
            action->SetAction(actionFields.Int32("Action"));
            if (action->Action() == ResourcePlanAction::WorkOnTasks && !actionFields.IsNull("Task")) action->SetTask(actionFields.Text("Task"));
            line->Add(std::move(action));
        }
        Add(std::move(line));
    }
    CheckActionsHaveLines(actions, rows);
}

std::optional<int16_t> ResourcePlan::SkillNotIn(const Skills& catalogue) const {
    for (const auto& row : *this)
        if (!catalogue.HasSkill(row->SkillId())) return row->SkillId();
    return std::nullopt;
}

}  // namespace qm
