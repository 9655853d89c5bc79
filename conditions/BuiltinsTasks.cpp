// Task and defect-pool built-ins.

#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "project/Defects.h"
#include "project/RunLimit.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/TaskSkill.h"
#include "project/TaskSkillSet.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextCompare.h"
#include "simulation/Project.h"

namespace qm {

namespace {

bool NoTask(BuiltinCall& call, const std::string& id) {
    // The message starts with the registered built-in name, so the same helper serves every task
    // built-in.
    return Fail(call, std::string(call.function.name) + ": there is no task " + id + ".");
}

bool TaskPercentComplete(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    // Task ids come in as numbers and are looked up by the text that TaskIdText makes of them.
    const std::string id = TaskIdText(*(*arguments)[0]);
    std::shared_ptr<Task> task = FindTask(ProjectOf(call), id);
    if (!task) return NoTask(call, id);
    PushNumber(call, task->PercentComplete());
    return BuiltinSucceeded;
}

bool DefectCount(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::String});
    if (!arguments) return BuiltinFailed;
    const auto& pools = ProjectOf(call).Defects();
    // When the project has no defect pools, the count is 0 rather than a failure.
    PushNumber(call, pools ? pools->DefectCount((*arguments)[0]->Value().ToString()) : 0.0);
    return BuiltinSucceeded;
}

bool ModifyTaskSkill(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number, Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const std::string id = TaskIdText(*(*arguments)[0]);
    std::shared_ptr<Task> task = FindTask(ProjectOf(call), id);
    if (!task) return NoTask(call, id);
    const double skill = (*arguments)[1]->Value().ToDouble();
    const double staffing = (*arguments)[2]->Value().ToDouble();
    // A requirement of a skill the catalogue lacks would fail every later week that staffs the task.
    const auto& skills = ProjectOf(call).Skills();
    if (!skills || !skills->HasSkill(ToInt16(skill)))
        return Fail(call, "MODIFYTASKSKILL: there is no skill " + (*arguments)[1]->Value().ToString() + ".");
    // An existing requirement for the same skill is updated in place and the search ends there, so
    // this built-in never adds a second requirement for a skill.
    for (const auto& requirement : *task->Skills()) {
        if (requirement->SkillId() == skill) {
            requirement->SetPlannedStaffing(staffing);
            return BuiltinSucceeded;
        }
    }
    // When no requirement exists, a new one is appended with the skill id narrowed through
    // ToInt16, the same value checked against the catalogue above.
    auto requirement = std::make_shared<TaskSkill>();
    requirement->SetSkillId(ToInt16(skill));
    requirement->SetPlannedStaffing(staffing);
    task->Skills()->Add(std::move(requirement));
    return BuiltinSucceeded;
}

bool SetTaskDependency(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number, Token::String, Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    Project& project = ProjectOf(call);
    const std::string id = TaskIdText(*(*arguments)[0]);
    // A position of 0 is read as "no such task", both here and in DelayTask.
    if (project.Network().PositionOf(id) == 0) return NoTask(call, id);
    const int16_t row = ToInt16((*arguments)[2]->Value().ToDouble());
    const int16_t col = ToInt16((*arguments)[3]->Value().ToDouble());
    try {
        // The project refuses a missing predecessor or a cycle before it changes anything.
        project.SetTaskDependency(id, (*arguments)[1]->Value().ToString(), row, col);
    } catch (const RunLimitReached&) {
        throw;  // not the rule's fault: the week is undone and the project stops
    } catch (const RuntimeError& error) {
        return Fail(call, "SETTASKDEPENDENCY: " + error.Description());
    }
    return BuiltinSucceeded;
}

// Rule texts arrive in capitals; a reason is shown in sentence case.
std::string SentenceCase(const std::string& text) {
    // The first character is upper-cased and the rest folded. For example, "MISSED DELIVERY"
    // becomes "Missed delivery". Empty text is returned as it is, so substr is never applied to
    // it.
    return text.empty() ? text : ToUpper(text.substr(0, 1)) + FoldCase(text.substr(1));
}

bool DelayTask(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number, Token::Number, Token::String});
    if (!arguments) return BuiltinFailed;
    Project& project = ProjectOf(call);
    const std::string id = TaskIdText(*(*arguments)[0]);
    const std::string reason = SentenceCase((*arguments)[2]->Value().ToString());
    if (project.Network().PositionOf(id) == 0) return NoTask(call, id);
    const std::shared_ptr<Task>& task = project.Item(id);
    const int16_t days = ToInt16((*arguments)[1]->Value().ToDouble());  // before anything is said or changed
    // The status line is set from the reason before the task's dates move.
    project.Status(reason);
    // A delay past the last day a schedule holds stops the project: not the rule's fault.
    task->DelayTask(project.CalendarTime(), days, reason);
    return BuiltinSucceeded;
}

bool SetReleaseCriteria(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::String, Token::Number});
    if (!arguments) return BuiltinFailed;
    // Without defect pools, the criteria are dropped and the call still succeeds.
    if (const auto& pools = ProjectOf(call).Defects())
        pools->SetReleaseCriteria((*arguments)[0]->Value().ToString(), ToInt16((*arguments)[1]->Value().ToDouble()));
    return BuiltinSucceeded;
}

}  // namespace

void RegisterTaskBuiltins() {
    ConditionFunctions::Register("TaskPercentComplete", TaskPercentComplete);
    ConditionFunctions::Register("Defects", DefectCount);
    ConditionFunctions::Register("ModifyTaskSkill", ModifyTaskSkill);
    ConditionFunctions::Register("SetTaskDependency", SetTaskDependency);
    ConditionFunctions::Register("DelayTask", DelayTask);
    ConditionFunctions::Register("SetReleaseCriteria", SetReleaseCriteria);
}

}  // namespace qm
