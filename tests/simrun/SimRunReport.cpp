#include "tests/simrun/SimRunReport.h"

#include <algorithm>

#include "conditions/Condition.h"
#include "core/Defects.h"
#include "core/KeyValueHolder.h"
#include "core/Project.h"
#include "core/Task.h"
#include "tests/simrun/JsonWriter.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm::simrun {

namespace {

template <typename Series>
void Element(JsonWriter& json, const std::string& key, const Series& series, int32_t i) {
    json.Key(key);
    if (i <= series.Count())
        json.Number(static_cast<double>(series.Item(i)->Value()));
    else
        json.Null();
}

void Weeks(JsonWriter& json, Project& project) {
    const auto costs = project.WeeklyCumulativeCosts();
    const int32_t elements = std::max({costs->Count(), project.QPIs()->Count(), project.ProjectFinishEstimates()->Count(),
                                       project.FinalCostEstimates()->Count(), project.WeeklyEarnedValues()->Count()});
    json.BeginArray();
    for (int32_t i = 1; i <= elements; ++i) {
        json.BeginObject();
        json.Key("CalendarTime");
        json.Integer(std::min<int32_t>(5 * (i - 1), project.CalendarTime()));
        json.Key("Cost");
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
        json.Key("Id");
        json.String(task->Id());
        json.Key("Name");
        json.String(task->Name());
        json.Key("State");
        json.Integer(task->State());
        json.Key("EarlyStartDay");
        json.Integer(task->EarlyStartDay());
        json.Key("EarlyFinishDay");
        json.Integer(task->EarlyFinishDay());
        json.Key("LateStartDay");
        json.Integer(task->LateStartDay());
        json.Key("LateFinishDay");
        json.Integer(task->LateFinishDay());
        json.Key("Float");
        json.Integer(task->Float());
        json.Key("PercentComplete");
        json.Number(task->PercentComplete());
        json.EndObject();
    }
    json.EndArray();
}

void Workers(JsonWriter& json, const Project& project) {
    json.BeginArray();
    if (project.Resources()) {
        for (const auto& worker : *project.Resources()) {
            json.BeginObject();
            json.Key("Name");
            json.String(worker->Name());
            json.Key("Status");
            json.Integer(worker->Status());
            json.Key("Morale");
            json.Number(worker->Morale());
            json.Key("Energy");
            json.Number(worker->Energy());
            json.Key("Motivation");
            json.Number(worker->WrkMdlMotivation());
            json.Key("ProjectKnowledge");
            json.Number(worker->ProjectKnowledge());
            json.EndObject();
        }
    }
    json.EndArray();
}

}  // namespace

std::string SimRunReport(Project& project, bool complete) {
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
    if (project.FiredConditions())
        for (const auto& condition : *project.FiredConditions()) json.Integer(condition->Id());
    json.EndArray();
    json.Key("complete");
    json.Boolean(complete);
    json.EndObject();
    return json.Text();
}

}  // namespace qm::simrun
