/*
 * Turns a project's state after a run into the single JSON text the driver reports. SimRunReport
 * writes the top-level object key by key and hands each part to a helper above it. Weeks walks the
 * weekly series by one shared 1-based index, Tasks and Workers write one object per task or
 * worker, and Errors copies the kept errors. All of them write through the same JsonWriter in
 * sequence, so the key order in the text is the order of the calls.
 */
#include "tests/simrun/SimRunReport.h"

#include <algorithm>
#include <type_traits>

#include "conditions/Condition.h"
#include "project/Defects.h"
#include "project/Task.h"
#include "runtime/KeyValueHolder.h"
#include "simulation/Project.h"
#include "tests/simrun/JsonWriter.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm::simrun {

namespace {

// One member: whole numbers as integers, other numbers as numbers, texts as strings.
template <typename Value>
void Field(JsonWriter& json, const std::string& key, const Value& value) {
    // bool is tested before the integral case because bool is itself an integral type; in the
    // other order true would be written as the integer 1.
    json.Key(key);
    if constexpr (std::is_same_v<Value, bool>)
        json.Boolean(value);
    else if constexpr (std::is_integral_v<Value>)
        json.Integer(value);
    else if constexpr (std::is_floating_point_v<Value>)
        json.Number(value);
    else
        json.String(value);
}

template <typename Series>
void Element(JsonWriter& json, const std::string& key, const Series& series, int32_t i) {
    json.Key(key);
    // Series are 1-based: element i exists when i is at most Count, so i = 3 of a two-element
    // series writes null instead of reading past the end.
    if (i <= series.Count())
        json.Number(static_cast<double>(series.Item(i)->Value()));
    else
        json.Null();
}

void Weeks(JsonWriter& json, Project& project) {
    const auto costs = project.WeeklyCumulativeCosts();
    // The array is as long as the longest of these five series. The budgeted cost plan and the
    // defect pools are not counted, so a shorter one gives nulls and a longer one has its extra
    // elements left unwritten.
    const int32_t elements = std::max({costs->Count(), project.QPIs()->Count(), project.ProjectFinishEstimates()->Count(),
                                       project.FinalCostEstimates()->Count(), project.WeeklyEarnedValues()->Count()});
    json.BeginArray();
    for (int32_t i = 1; i <= elements; ++i) {
        json.BeginObject();
        // Element i stands for day 5 x (i - 1), cut to the project's calendar: with a calendar
        // time of 8, i = 3 gives 8 instead of 10.
        Field(json, "CalendarTime", std::min<int32_t>(5 * (i - 1), project.CalendarTime()));
        json.Key("Cost");
        // Each week's own cost is the rise over the element before it. Element 1 has nothing
        // before it and reports the whole cumulative value, so cumulative values 100 and 250 give
        // costs 100 and 150.
        if (i <= costs->Count())
            json.Number(costs->Item(i)->Value() - (i > 1 ? costs->Item(i - 1)->Value() : 0.0));
        else
            json.Null();
        Element(json, "QPI", *project.QPIs(), i);
        Element(json, "EarnedValue", *project.WeeklyEarnedValues(), i);
        Element(json, "FinishEstimate", *project.ProjectFinishEstimates(), i);
        Element(json, "FinalCostEstimate", *project.FinalCostEstimates(), i);
        Element(json, "CumulativeCost", *costs, i);
        Element(json, "BudgetedCost", *project.BudgetedCostPlan(), i);
        json.Key("Defects");
        json.BeginObject();
        // A project without defect pools still gets an empty Defects object, so every week element
        // has the same keys.
        if (project.Defects())
            for (const auto& pool : *project.Defects()) Element(json, pool->Name(), pool->WeeklyDefects(), i);
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
}

void Tasks(JsonWriter& json, const Project& project) {
    json.BeginArray();
    for (const auto& task : project) {
        json.BeginObject();
        Field(json, "Id", task->Id());
        Field(json, "Name", task->Name());
        Field(json, "State", task->State());
        Field(json, "EarlyStartDay", task->EarlyStartDay());
        Field(json, "EarlyFinishDay", task->EarlyFinishDay());
        Field(json, "LateStartDay", task->LateStartDay());
        Field(json, "LateFinishDay", task->LateFinishDay());
        Field(json, "Float", task->Float());
        Field(json, "PercentComplete", task->PercentComplete());
        json.EndObject();
    }
    json.EndArray();
}

void Workers(JsonWriter& json, const Project& project) {
    json.BeginArray();
    // With no resources the workers array is written empty, never left out.
    if (project.Resources()) {
        for (const auto& worker : *project.Resources()) {
            json.BeginObject();
            Field(json, "Name", worker->Name());
            Field(json, "Status", worker->Status());
            Field(json, "Morale", worker->Morale());
            Field(json, "Energy", worker->Energy());
            Field(json, "Motivation", worker->WrkMdlMotivation());
            Field(json, "ProjectKnowledge", worker->ProjectKnowledge());
            json.EndObject();
        }
    }
    json.EndArray();
}

void Errors(JsonWriter& json, const std::vector<RunError>& errors) {
    json.BeginArray();
    for (const RunError& error : errors) {
        json.BeginObject();
        Field(json, "title", error.title);
        Field(json, "text", error.text);
        Field(json, "week", error.week);
        Field(json, "day", error.day);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

std::string SimRunReport(Project& project, bool complete, const std::vector<RunError>& errors) {
    JsonWriter json;
    json.BeginObject();
    json.Key("weeks");
    Weeks(json, project);
    json.Key("tasks");
    Tasks(json, project);
    json.Key("workers");
    Workers(json, project);
    json.Key("fired");
    json.BeginArray();
    // Fired conditions are written as their ids alone, in the collection's order; a project
    // without the collection gives an empty array.
    if (project.FiredConditions())
        for (const auto& condition : *project.FiredConditions()) json.Integer(condition->Id());
    json.EndArray();
    json.Key("errors");
    Errors(json, errors);
    Field(json, "complete", complete);
    // Only a stopped run says why it stopped: the reports of the others stay as they were.
    if (!project.StopReason().empty()) Field(json, "stopped", project.StopReason());
    json.EndObject();
    return json.Text();
}

}  // namespace qm::simrun
