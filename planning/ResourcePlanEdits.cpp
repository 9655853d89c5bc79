#include "planning/ResourcePlanEdits.h"

#include <algorithm>

#include "planning/ResourcePlan.h"
#include "project/Skill.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

void SetRowSkill(ResourcePlan& plan, int32_t row, int16_t skillId) {
    if (row > plan.Count()) {
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(skillId);
        plan.Add(std::move(line));
    } else {
        plan.Item(row)->SetSkillId(skillId);
    }
}

std::vector<std::string> WorkerChoices(const ResourcePlan& plan, int32_t row, const Resources& pool) {
    const int16_t skillId = plan.Item(row)->SkillId();
    std::vector<std::string> namedElsewhere;
    for (int32_t other = 1; other <= plan.Count(); ++other)
        if (other != row) namedElsewhere.push_back(plan.Item(other)->ResourceName());
    std::vector<std::string> names;
    for (const auto& worker : pool) {
        if (!worker->Skill() || worker->Skill()->SkillId() != skillId) continue;
        if (std::find(namedElsewhere.begin(), namedElsewhere.end(), worker->Name()) == namedElsewhere.end())
            names.push_back(worker->Name());
    }
    return names;
}

std::string WeekCellCaption(const std::string& skillName, const std::string& workerName, int16_t week) {
    std::string caption = skillName + " ";
    if (!workerName.empty()) caption += " (" + workerName + ") ";
    return caption + ": Week " + std::to_string(week);
}

WeekCellEdit::WeekCellEdit(ResourcePlanLineItem& row, int16_t week) : row_(row), week_(week), existing_(row.WeekNumItem(week)) {
    if (existing_) {
        startCode_ = existing_->Action();
        startTask_ = existing_->Task();
    } else if (auto before = row.WeekNumItem(static_cast<int16_t>(week - 1));
               before && before->Action() == ResourcePlanAction::WorkOnTasks) {
        startCode_ = ResourcePlanAction::WorkOnTasks;
        startTask_ = before->Task();
    }
}

void WeekCellEdit::Apply(int32_t code, const std::string& taskText) {
    auto action = existing_;
    if (!action) {
        action = std::make_shared<ResourcePlanAction>();
        action->SetWeekNum(week_);
    }
    action->SetAction(code);
    action->SetTask(code == ResourcePlanAction::WorkOnTasks ? taskText : std::string());
    if (!existing_) row_.Add(action);
    existing_ = action;
}

}  // namespace qm
