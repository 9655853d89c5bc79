/*
 * Carries out the resource-plan grid's edits (a row's skill, its worker, a week cell's action) and
 * lists the workers a row may name. Each edit of an existing row runs through
 * EditWithinLabourBound, which prices the plan's tasks with ResourcePlanTaskCosts before and
 * after. When a listed task's labour grows past INT32_MAX it undoes the edit and returns the
 * message. WeekCellEdit captures the week's action when it is built, so one instance edits that
 * single week of that row.
 */
#include "planning/ResourcePlanEdits.h"

#include <algorithm>
#include <set>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "project/Skill.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// The ids the row's weeks list, each once; not an empty id, whose share goes to no task.
std::set<std::string> ListedTasks(const ResourcePlanLineItem& row) {
    std::set<std::string> ids;
    for (const auto& action : row) {
        const int32_t count = action->TaskCount();
        // Positions run from 1 to TaskCount; a non-task action has count 0 and adds nothing.
        for (int32_t i = 1; i <= count; ++i)
            if (std::string id = action->TaskItem(static_cast<int16_t>(i)); !id.empty()) ids.insert(std::move(id));
    }
    return ids;
}

// Makes the edit of `row`, a row of `plan`, and undoes it when it raises the labour of a task
// the row then lists past 32 bits: only those tasks' sums can have grown. A sum that a row which
// cannot be priced takes part in is not known before or after, and is left to its budget line.
template <class Edit, class Undo>
std::optional<std::string> EditWithinLabourBound(const ResourcePlan& plan, const ResourcePlanLineItem& row,
                                                 const ResourcePlanContext& project, Edit edit, Undo undo) {
    // The costs before the edit are taken first because the edit changes the plan in place.
    const ResourcePlanTaskCosts before(plan, project);
    edit();
    // If pricing after the edit throws, the catch undoes the edit and rethrows, so the row is left
    // as it was.
    try {
        const ResourcePlanTaskCosts after(plan, project);
        for (const std::string& id : ListedTasks(row)) {
            const std::optional<int64_t> was = before.WideCost(id);
            const std::optional<int64_t> now = after.WideCost(id);
            // A task is refused only when both sums are known, the new sum exceeds INT32_MAX and
            // it grew. Example: 2,000,000,000 becoming 2,200,000,000 is undone, while a sum
            // already past the bound that the edit keeps or lowers stays.
            if (was && now && *now > INT32_MAX && *now > *was) {
                undo();
                return "This change would bring " + LabourPastBoundText(id) + ". The plan was left as it was.";
            }
        }
    } catch (...) {
        undo();
        throw;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SetRowSkill(ResourcePlan& plan, int32_t row, int16_t skillId, const ResourcePlanContext& project) {
    // An appended row has only a skill and no actions, so it lists no task and needs no bound
    // check.
    if (row > plan.Count()) {
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(skillId);
        plan.Add(std::move(line));
        return std::nullopt;
    }
    ResourcePlanLineItem& line = *plan.Item(row);
    // The old skill is kept by value for the undo.
    const int16_t before = line.SkillId();
    return EditWithinLabourBound(plan, line, project, [&] { line.SetSkillId(skillId); }, [&] { line.SetSkillId(before); });
}

std::optional<std::string> SetRowWorker(ResourcePlan& plan, int32_t row, const std::string& name,
                                        const ResourcePlanContext& project) {
    // Unlike SetRowSkill, this takes an existing row only.
    ResourcePlanLineItem& line = *plan.Item(row);
    const std::string before = line.ResourceName();
    return EditWithinLabourBound(plan, line, project, [&] { line.SetResourceName(name); },
                                 [&] { line.SetResourceName(before); });
}

std::vector<std::string> WorkerChoices(const ResourcePlan& plan, int32_t row, const Resources& pool) {
    const int16_t skillId = plan.Item(row)->SkillId();
    std::vector<std::string> namedElsewhere;
    // Names held by the other rows are gathered so a worker is offered for one row only; this
    // row's own worker stays offered.
    for (int32_t other = 1; other <= plan.Count(); ++other)
        if (other != row) namedElsewhere.push_back(plan.Item(other)->ResourceName());
    std::vector<std::string> names;
    for (const auto& worker : pool) {
        // Workers with no skill, or with another skill, are left out; pool order is kept.
        if (!worker->Skill() || worker->Skill()->SkillId() != skillId) continue;
        if (std::find(namedElsewhere.begin(), namedElsewhere.end(), worker->Name()) == namedElsewhere.end())
            names.push_back(worker->Name());
    }
    return names;
}

// Example: "Tester", no worker and week 3 give "Tester : Week 3"; worker "X" gives "Tester  (X) :
// Week 3", with two blanks before the bracket.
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
    // Reuses the week's action when there is one; otherwise it makes one for this week and adds it
    // after setting it.
    auto action = existing_;
    if (!action) {
        action = std::make_shared<ResourcePlanAction>();
        action->SetWeekNum(week_);
    }
    action->SetAction(code);
    // Task text is kept only for a task action; any other code clears it.
    action->SetTask(code == ResourcePlanAction::WorkOnTasks ? taskText : std::string());
    if (!existing_) row_.Add(action);
    // Remembering the action makes a second Apply change it rather than add another.
    existing_ = action;
}

std::optional<std::string> WeekCellEdit::Apply(int32_t code, const std::string& taskText, const ResourcePlan& plan,
                                               const ResourcePlanContext& project) {
    // The action and its fields are saved before the edit so the undo can restore them.
    const std::shared_ptr<ResourcePlanAction> before = existing_;
    const int32_t beforeCode = before ? before->Action() : 0;
    const std::string beforeTask = before ? before->Task() : std::string();
    return EditWithinLabourBound(plan, row_, project, [&] { Apply(code, taskText); }, [&] {
        if (before) {
            before->SetAction(beforeCode);
            before->SetTask(beforeTask);
        } else {
            // The week's action was added last.
            row_.Remove(row_.Count());
        }
        // Resetting to the saved action makes a later Apply add anew rather than touch the removed
        // one.
        existing_ = before;
    });
}

}  // namespace qm
