#include "planning/ResourcePlan.h"

#include "project/ScenarioFields.h"
#include "project/Skills.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

void ResourcePlan::LoadFromDatabase(ScenarioDatabase& database, const Skills& catalogue) {
    for (const ScenarioRow& row : database.ReadTable("ResourcePlan")) {
        ScenarioFields fields(row, "ResourcePlan");
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(fields.Int16("SkillId"));
        if (!catalogue.HasSkill(line->SkillId()))
            Raise(ErrorNumber::InvalidArgument, "ResourcePlan.LoadFromDatabase",
                  "Row with LineId " + fields.Value("LineId").ToString() + ": Field SkillId of table ResourcePlan: skill id " +
                      std::to_string(line->SkillId()) + " is not in table Skills.");
        line->SetResourceName(fields.TextOrEmpty("ResourceName"));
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
}

std::optional<int16_t> ResourcePlan::SkillNotIn(const Skills& catalogue) const {
    for (const auto& row : *this)
        if (!catalogue.HasSkill(row->SkillId())) return row->SkillId();
    return std::nullopt;
}

}  // namespace qm
