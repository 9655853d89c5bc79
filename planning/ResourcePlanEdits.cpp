#include "planning/ResourcePlanEdits.h"

#include <algorithm>
#include <set>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "project/Skill.h"
#include "runtime/RuntimeError.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// Makes the edit of `row`, a row of `plan`, and undoes it when a task the row's weeks list then
// plans labour past 32 bits: only those tasks' sums can have grown.
template <class Edit, class Undo>
void EditWithinLabourBound(const ResourcePlan& plan, const ResourcePlanLineItem& row, const ResourcePlanContext& project,
                           Edit edit, Undo undo) {
    edit();
    try {
        const ResourcePlanTaskCosts costs(plan, project);
        std::set<std::string> checked;
        for (const auto& action : row) {
            const int ids = action->TaskCount();
            for (int i = 1; i <= ids; ++i)
                if (const std::string id = action->TaskItem(static_cast<int16_t>(i)); checked.insert(id).second && !costs.HeldCost(id))
                    Raise(ErrorNumber::Overflow, "ResourcePlan",
                          "This change would bring " + LabourPastBoundText(id) + ". The plan was left as it was.");
        }
    } catch (...) {
        undo();
        throw;
    }
}

}  // namespace

void SetRowSkill(ResourcePlan& plan, int32_t row, int16_t skillId, const ResourcePlanContext& project) {
    if (row > plan.Count()) {
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(skillId);
        plan.Add(std::move(line));
        return;
    }
    ResourcePlanLineItem& line = *plan.Item(row);
    const int16_t before = line.SkillId();
    EditWithinLabourBound(plan, line, project, [&] { line.SetSkillId(skillId); }, [&] { line.SetSkillId(before); });
}

void SetRowWorker(ResourcePlan& plan, int32_t row, const std::string& name, const ResourcePlanContext& project) {
    ResourcePlanLineItem& line = *plan.Item(row);
    const std::string before = line.ResourceName();
    EditWithinLabourBound(plan, line, project, [&] { line.SetResourceName(name); }, [&] { line.SetResourceName(before); });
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

void WeekCellEdit::Apply(int32_t code, const std::string& taskText, const ResourcePlan& plan, const ResourcePlanContext& project) {
    const std::shared_ptr<ResourcePlanAction> before = existing_;
    const int32_t beforeCode = before ? before->Action() : 0;
    const std::string beforeTask = before ? before->Task() : std::string();
    EditWithinLabourBound(plan, row_, project, [&] { Apply(code, taskText); }, [&] {
        if (before) {
            before->SetAction(beforeCode);
            before->SetTask(beforeTask);
        } else {
            // The week's action was added last.
            row_.Remove(row_.Count());
        }
        existing_ = before;
    });
}

}  // namespace qm
