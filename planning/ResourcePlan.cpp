#include "planning/ResourcePlan.h"

#include <set>
#include <string>
#include <vector>

#include "planning/ResourcePlanFile.h"
#include "planning/ResourcePlanNames.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "project/Skills.h"
#include "runtime/Cp1252.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

namespace {

std::shared_ptr<ResourcePlanAction> ActionOfRow(const ScenarioFields& fields, const ResourcePlanNames& names) {
    auto action = std::make_shared<ResourcePlanAction>();
    action->SetWeekNum(fields.Int16("WeekNum"));
    // The autopilot looks from the week about to run on; a plan file's cells start at week 1.
    if (action->WeekNum() < 1)
        fields.Refuse("WeekNum", ErrorNumber::InvalidArgument,
                      "The week " + std::to_string(action->WeekNum()) + " comes before the project's first week, 1.");
    action->SetAction(fields.Int32("Action"));
    if (action->Action() < ResourcePlanAction::NoAction || action->Action() > ResourcePlanAction::Vacation)
        fields.Refuse("Action", ErrorNumber::InvalidArgument,
                      "The Action " + std::to_string(action->Action()) +
                          " is none of 0 (none), 1 (hire), 2 (release), 3 (tasks) and 4 (vacation).");
    if (action->Action() != ResourcePlanAction::WorkOnTasks) return action;
    action->SetTask(fields.TextOrEmpty("Task"));
    if (const std::string problem = names.TaskTextProblem(action->Task()); !problem.empty())
        fields.Refuse("Task", ErrorNumber::InvalidArgument, "The task text " + QuotedPlanText(action->Task()) + " " + problem + ".");
    return action;
}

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

void ResourcePlan::LoadFromDatabase(ScenarioDatabase& database, const Skills& catalogue, const ResourcePlanNames& names) {
    const std::vector<ScenarioRow> rows = database.ReadTable("ResourcePlan");
    // The actions find their line by its LineId: a repeated one would give both lines the same
    // actions, one stored as text would find none.
    CheckKeysDiffer(rows, "ResourcePlan", {{"LineId", KeyRead::Number}}, "each line of the plan needs a LineId of its own.");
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
        if (static_cast<size_t>(Count()) == kMostPlanRows)
            fields.Refuse("LineId", ErrorNumber::InvalidArgument,
                          "The plan has more than " + std::to_string(kMostPlanRows) + " lines, the most a plan file holds.");
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(catalogue.SkillIdOf(fields, "SkillId"));
        line->SetResourceName(fields.TextOrEmpty("ResourceName"));
        // The autopilot finds the line's worker by the exact name, and a plan file must hold it.
        if (const std::string problem = names.WorkerNameProblem(line->ResourceName()); !problem.empty())
            fields.Refuse("ResourceName", ErrorNumber::InvalidArgument,
                          "The worker " + QuotedPlanText(line->ResourceName()) + " " + problem + ".");
        for (const ScenarioRow& actionRow : database.ReadWhere("ResourceActions", "LineId", fields.Value("LineId")))
            line->Add(ActionOfRow(ScenarioFields(actionRow, "ResourceActions"), names));
        Add(std::move(line));
    }
    CheckActionsHaveLines(actions, rows);
    RefuseRowPastLargestFile(rows);
}

// A plan file of the plan must import again, so it must be no larger than a plan file may be.
void ResourcePlan::RefuseRowPastLargestFile(const std::vector<ScenarioRow>& rows) const {
    const std::vector<std::string> lines = PlanFileLines(*this);
    // Line i + 1 of the file is row i's (the header comes first); each line ends in CR LF.
    std::uintmax_t bytes = Utf8ToCp1252(lines.front()).size() + 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        bytes += Utf8ToCp1252(lines[i + 1]).size() + 2;
        if (bytes > kLargestPlanFile)
            ScenarioFields(rows[i], "ResourcePlan")
                .Refuse("LineId", ErrorNumber::InvalidArgument,
                        "With this line the plan's file would be larger than " +
                            std::to_string(kLargestPlanFile / (1024 * 1024)) + " MB, the most a plan file may be.");
    }
}

void ResourcePlan::RefuseLabourPastBound(const std::vector<ScenarioRow>& rows, const ResourcePlanContext& project) const {
    if (const auto past = ResourcePlanTaskCosts(*this, project).FirstRowPastBound(); past && past->first < rows.size())
        ScenarioFields(rows[past->first], "ResourcePlan")
            .Refuse("LineId", ErrorNumber::Overflow, "With this line the plan brings " + LabourPastBoundText(past->second) + ".");
}

const ResourcePlanLineItem* ResourcePlan::RowWithSkillNotIn(const Skills& catalogue) const {
    for (const auto& row : *this)
        if (!catalogue.HasSkill(row->SkillId())) return row.get();
    return nullptr;
}

}  // namespace qm
