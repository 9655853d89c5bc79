/*
 * Built-ins that pick a worker for a rule, or relate workers to tasks. FindTeamMember,
 * TeamMemberExt and TaskMember each gather candidates in pool order and hand them to
 * ChooseCandidate, which makes the chosen worker the rule's active entity and pushes whether
 * anyone was chosen. ActiveEntity copies the active worker recorded by an earlier fired rule.
 * OnSameTask tests whether two workers are on the same task with enough hours each. Arguments come
 * off the call's stack, and a failure pushes nothing.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "conditions/AnyScan.h"
#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "conditions/WorkerArguments.h"
#include "project/Skill.h"
#include "runtime/RandomSource.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

using Candidates = std::vector<const Worker*>;

// A selector is a number, read as a skill id, or the keyword ANY.
bool IsSelector(const Token& token) { return IsNumber(token) || IsKeyword(token, "ANY"); }

// Makes one candidate the rule's active worker and pushes whether there was one to choose.
// "ANY" draws one at random; a skill id takes the first candidate whose primary skill it is,
// and nobody when no candidate has that skill.
bool ChooseCandidate(BuiltinCall& call, const Token& selector, const Candidates& candidates) {
    const Worker* chosen = nullptr;
    if (!candidates.empty()) {
        if (IsKeyword(selector, "ANY")) {
            const auto count = static_cast<double>(candidates.size());
            // For example, with 3 candidates and r = 0.5, floor(2.5) gives position 2, which picks
            // index 1. The std::min keeps position at or below the count, so the index stays in
            // range even when r * count + 1 reaches count + 1.
            const auto position = static_cast<size_t>(std::floor(static_cast<double>(Random().Next()) * count + 1));
            chosen = candidates[std::min(position, candidates.size()) - 1];
        } else {
            const double skillId = selector.Value().ToDouble();
            for (const auto& candidate : candidates) {
                // Only the worker's primary skill is checked; a worker without one is skipped. The
                // id is compared as a double, so a skill selector of 2.5 matches nobody.
                if (candidate->Skill() && candidate->Skill()->SkillId() == skillId) {
                    chosen = candidate;
                    break;
                }
            }
        }
    }
    // When nobody is chosen, the rule's active entity is left as it was and false is pushed.
    if (chosen) call.rule.SetActiveEntity(chosen->Name());
    PushNumber(call, chosen != nullptr);
    return BuiltinSucceeded;
}

bool FailSelector(BuiltinCall& call) {
    return Fail(call, std::string(call.function.name) + " chooses by a skill id or ANY.");
}

bool FindTeamMember(BuiltinCall& call, const std::string& excluded) {
    if (call.stack.IsEmpty()) return BuiltinFailed;
    const TokenPtr selector = call.stack.Pop();
    if (!IsSelector(*selector)) return FailSelector(call);
    Candidates candidates;
    for (const auto& worker : PoolWorkers(ProjectOf(call)))
        if (worker->IsOnProject() && worker->Name() != excluded) candidates.push_back(worker.get());
    return ChooseCandidate(call, *selector, candidates);
}

bool TeamMemberExt(BuiltinCall& call) {
    if (call.stack.Depth() < 2) return BuiltinFailed;
    // The worker argument sits on top of the stack. Popping it first leaves the selector for
    // FindTeamMember to pop, which is why two values are required.
    const TokenPtr argument = call.stack.Pop();
    if (!IsNameOrActive(*argument)) return Fail(call, "TEAMMEMBEREXT takes a worker's name in quotes or ACTIVE.");
    if (const auto worker = GetWorker(*argument, call.rule)) return FindTeamMember(call, worker->Name());
    // When the worker cannot be named, the selector is still popped so the stack stays balanced,
    // and false is pushed.
    call.stack.Pop();
    PushNumber(call, false);
    return BuiltinSucceeded;
}

bool TaskMember(BuiltinCall& call) {
    if (call.stack.Depth() < 2) return BuiltinFailed;
    const auto arguments = PopArguments(call.stack, 2);
    if (!IsNumber(*arguments[0])) return Fail(call, "TASKMEMBER takes a task id as a number.");
    if (!IsSelector(*arguments[1])) return FailSelector(call);
    const std::string taskId = TaskIdText(*arguments[0]);
    const Project& project = ProjectOf(call);
    const TaskList& tasks = project.Network().Tasks();
    const int32_t position = tasks.PositionOf(taskId);
    Candidates candidates;
    // The candidates are the task's team, in pool order, less a worker whose current task spells
    // the id in another letter case. A worker's current task is its first slot naming an active
    // task; for a member of the team that is its first slot naming this one, as no slot before
    // it names an active task.
    project.VisitWorkersAt(position, [&](int32_t, const Worker& worker) {
        const auto& slots = worker.SlotPositions(tasks);
        const auto slot = std::find(slots.begin(), slots.end(), position) - slots.begin();
        // Slot indexes from the search are zero-based while TaskAssignment counts from 1, hence
        // slot + 1. The exact string compare is what drops a worker whose slot spells the id in
        // another letter case.
        if (worker.TaskAssignment(static_cast<int16_t>(slot + 1)) == taskId) candidates.push_back(&worker);
        // Returning true lets the visit continue through the rest of the task's workers.
        return true;
    });
    return ChooseCandidate(call, *arguments[1], candidates);
}

bool ActiveEntity(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    const TokenPtr& id = (*arguments)[0];
    bool result = false;
    if (const auto& firedRules = ProjectOf(call).FiredConditions()) {
        for (const auto& fired : *firedRules) {
            // The first fired rule with the id decides the result. The loop stops there even when
            // that rule recorded no active worker, in which case false is pushed.
            if (fired->Id() != id->Value().ToDouble()) continue;
            if (!fired->ActiveEntity().empty()) {
                call.rule.SetActiveEntity(fired->ActiveEntity());
                result = true;
            }
            break;
        }
    }
    PushNumber(call, result);
    return BuiltinSucceeded;
}

bool OnSameTask(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::String, Token::String, Token::Number});
    if (!arguments) return BuiltinFailed;
    const double hours = (*arguments)[2]->Value().ToDouble();
    const auto first = GetWorker(*(*arguments)[0], call.rule);
    const auto second = GetWorker(*(*arguments)[1], call.rule);
    bool result = false;
    if (first && second) {
        const Project& project = ProjectOf(call);
        std::string firstTask, secondTask;
        const bool firstWorking = IsWorkingATask(*first, firstTask, project);
        const bool secondWorking = IsWorkingATask(*second, secondTask, project);
        // Both workers must be working a task, and the same one by exact name. Each must also have
        // at least `hours` on it. A worker who cannot be named makes the result false.
        result = firstWorking && secondWorking && firstTask == secondTask && first->HoursOnTask(firstTask) >= hours &&
                 second->HoursOnTask(secondTask) >= hours;
    }
    PushNumber(call, result);
    return BuiltinSucceeded;
}

}  // namespace

void RegisterTeamMemberBuiltins() {
    // The registration passes call.text as the name that FindTeamMember leaves out of its
    // candidates.
    ConditionFunctions::Register("FindTeamMember", [](BuiltinCall& call) { return FindTeamMember(call, call.text); });
    ConditionFunctions::Register("TeamMemberExt", TeamMemberExt);
    ConditionFunctions::Register("TaskMember", TaskMember);
    ConditionFunctions::Register("ActiveEntity", ActiveEntity);
    ConditionFunctions::Register("OnSameTask", OnSameTask);
}

}  // namespace qm
