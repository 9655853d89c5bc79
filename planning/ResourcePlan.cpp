#include "planning/ResourcePlan.h"

#include "core/ScenarioDatabase.h"
#include "core/ScenarioFields.h"

namespace qm {

void ResourcePlan::LoadFromDatabase(ScenarioDatabase& database) {
    for (const ScenarioRow& row : database.ReadTable("ResourcePlan")) {
        ScenarioFields fields(row, "ResourcePlan");
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(fields.Int16("SkillId"));
        line->SetResourceName(fields.TextOrEmpty("ResourceName"));
        for (const ScenarioRow& actionRow : database.ReadWhere("ResourceActions", "LineId", fields.Value("LineId"))) {
            ScenarioFields actionFields(actionRow, "ResourceActions");
            auto action = std::make_shared<ResourcePlanAction>();
            action->SetWeekNum(actionFields.Int16("WeekNum"));
            action->SetAction(actionFields.Int32("Action"));
            if (action->Action() == 3 && !actionFields.IsNull("Task")) action->SetTask(actionFields.Text("Task"));
            line->Add(std::move(action));
        }
        Add(std::move(line));
    }
}

}  // namespace qm
