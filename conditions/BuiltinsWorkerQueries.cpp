/*
 * Worker query built-ins for rule expressions. Each one pops its argument tokens from the
 * evaluation stack, resolves the worker from a quoted name, ACTIVE or ANY, and pushes a number or
 * null for the operators that follow. With ANY, the per-worker value goes either to ScanAnyWorker,
 * with a resume mode chosen per function, or, for AttendedTraining, to AnyWorkerAnswersYes.
 * RegisterWorkerQueryBuiltins installs the procedures under the procedure names that
 * ConditionFunctions' table maps its rows to, so several function names can reach one procedure.
 */
#include <string>

#include "conditions/AnyScan.h"
#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "conditions/WorkerArguments.h"
#include "project/Skill.h"
#include "project/Task.h"
#include "project/TaskSkillSet.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"
#include "simulation/WorkerModels.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// The table row's code picks the attribute: for example, MORALE carries 3 and WORKERSTATUS carries
// 8. Codes 7 and 10 exist only among the setters, so here they raise InvalidArgument, which
// FunctionDispatch turns into this rule's failure.
Variant AttributeValue(const Worker& worker, int32_t code) {
    switch (code) {
    case 1: return worker.AttendanceProbability();
    case 2: return worker.Energy();
    case 3: return worker.Morale();
    case 4: return worker.MtgAttendanceProbability();
    case 5: return worker.MutualTrust();
    case 6: return worker.ProjectKnowledge();
    case 8: return worker.Status();
    case 9: return worker.OvertimeTolerance();
    default:
        Raise(ErrorNumber::InvalidArgument, "GetWorkerAttribute",
              "No worker attribute has the code " + std::to_string(code));
    }
}

// The worker's best effectiveness over every skill the current task requires, finished ones
// included; 1 when the worker works no active task.
Variant SkillMatch(Worker& worker, const Project& project) {
    std::string taskId;
    // A worker with no active task scores 1, the same value the query pushes for a worker that
    // cannot be named.
    if (!IsWorkingATask(worker, taskId, project)) return int16_t{1};
    // A missing skill raises ObjectNotSet, which FunctionDispatch does not count as the rule's
    // fault, so it passes on and undoes the week.
    if (!worker.Skill())
        Raise(ErrorNumber::ObjectNotSet, "TaskSkillMatch", "Worker " + worker.Name() + " has no skill.");
    // Maps a required skill id to the worker's effectiveness at it, given the training that
    // WrkMdl_SkillTraining reckons for the worker.
    const auto effectivenessOf = [&worker](int16_t required) {
        return worker.Skill()->Effectiveness(WrkMdl_SkillTraining(worker), required);
    };
    int16_t skillId = 0;
    return project.Item(taskId)->Skills()->Effectiveness(effectivenessOf, skillId, false);
}

Variant TimeOnTask(Worker& worker, const Project& project) {
    std::string taskId;
    // Zero hours for a worker with no active task, matching this query's fallback.
    if (!IsWorkingATask(worker, taskId, project)) return int16_t{0};
    return worker.HoursOnTask(taskId);
}

bool AttendedWithin(const Worker& worker, const Variant& course, const Variant& days, const Project& project) {
    // `day` receives the day the course was attended. On calendar day 40 with days 10, a course on
    // day 30 counts and one on day 29 does not; a course never attended gives false whatever
    // `days` is.
    int16_t day = 0;
    return worker.AttendedTraining(course.ToInt16(), day) && day >= project.CalendarTime() - days.ToDouble();
}

// The two current-task queries: a worker named in any way, "ANY" handed to the scan, and
// `fallback` for a worker who cannot be named. When no worker on the project passes the rest of
// the trigger, the scan leaves the null token, so the test is false rather than a comparison of
// the fallback.
bool CurrentTaskQuery(BuiltinCall& call, Variant (*valueOf)(Worker&, const Project&), Variant fallback,
                      AnyResume resume) {
    // The single argument is popped before any branch, so every path below consumes it.
    if (call.stack.IsEmpty()) return BuiltinFailed;
    const TokenPtr argument = call.stack.Pop();
    const Project& project = ProjectOf(call);
    if (IsKeyword(*argument, "ANY"))
        return ScanAnyWorker(
            call, [&project, valueOf](Worker& worker) { return valueOf(worker, project); }, resume, Token::NullToken());
    const auto worker = GetWorker(*argument, call.rule);
    // A worker that GetWorker cannot find gets the fallback pushed as a number, so the comparison
    // after it still runs, unlike on the ANY path.
    PushNumber(call, worker ? valueOf(*worker, project) : fallback);
    return BuiltinSucceeded;
}

// The queries of one worker named by a string or "ACTIVE"; `test` answers for a found worker.
bool NamedWorkerQuery(BuiltinCall& call, bool (*test)(const Worker&)) {
    if (call.stack.IsEmpty()) return BuiltinFailed;
    const TokenPtr argument = call.stack.Pop();
    // ANY, numbers and anything else that is neither a name nor ACTIVE are refused with a failure
    // message rather than scanned.
    if (!IsNameOrActive(*argument))
        return Fail(call, std::string(call.function.name) + " takes a worker's name in quotes or ACTIVE.");
    const auto worker = GetWorker(*argument, call.rule);
    // A name that finds no worker pushes false, so the query always answers yes or no.
    PushNumber(call, worker && test(*worker));
    return BuiltinSucceeded;
}

bool GetWorkerAttribute(BuiltinCall& call) {
    if (call.stack.IsEmpty()) return BuiltinFailed;
    const TokenPtr argument = call.stack.Pop();
    // The code comes from the table row, so this one procedure serves every attribute getter.
    const int32_t code = call.function.code;
    // ANY is scanned with the EachTrial resume mode and leaves the null token when no worker
    // passes.
    if (IsKeyword(*argument, "ANY"))
        return ScanAnyWorker(
            call, [code](Worker& worker) { return AttributeValue(worker, code); }, AnyResume::EachTrial,
            Token::NullToken());
    // An unknown worker pushes null rather than a number, whereas the current-task queries push a
    // fallback.
    if (const auto worker = GetWorker(*argument, call.rule))
        PushNumber(call, AttributeValue(*worker, code));
    else
        PushNull(call);
    return BuiltinSucceeded;
}

bool AttendedTraining(BuiltinCall& call) {
    // Three arguments are popped in the order worker, course, days. The course and the days must
    // be number tokens, while the worker token is checked only by the ANY test and GetWorker.
    if (call.stack.Depth() < 3) return BuiltinFailed;
    const auto arguments = PopArguments(call.stack, 3);
    if (!IsNumber(*arguments[1]) || !IsNumber(*arguments[2]))
        return Fail(call, "ATTENDEDTRAINING takes the course and the days as numbers.");
    const Variant& course = arguments[1]->Value();
    const Variant& days = arguments[2]->Value();
    const Project& project = ProjectOf(call);
    if (IsKeyword(*arguments[0], "ANY")) {
        // ANY hands the per-worker test to AnyWorkerAnswersYes and pushes its answer at once, with
        // no resume mode as the scans use.
        PushNumber(call, AnyWorkerAnswersYes(
                             call.rule, [&](Worker& worker) { return AttendedWithin(worker, course, days, project); }));
        return BuiltinSucceeded;
    }
    const auto worker = GetWorker(*arguments[0], call.rule);
    PushNumber(call, worker && AttendedWithin(*worker, course, days, project));
    return BuiltinSucceeded;
}

// Available means off the project and in none of the three pending statuses tested below.
bool IsAvailable(const Worker& worker) {
    // Requested and arriving workers can still be called back, so they do not count as available.
    const int32_t status = worker.Status();
    return !worker.IsOnProject() && status != Worker::Requested && status != Worker::ArrivesIn2Weeks &&
           status != Worker::ArrivesIn1Week;
}

}  // namespace

// Each name must match the procedure column of ConditionFunctions' table, or Register raises. The
// lambdas bind each current-task query to its own fallback and resume mode: TaskSkillMatch with 1
// and AfterEachMiss, TimeOnCurrentTask with 0 and EachPoolTurn.
void RegisterWorkerQueryBuiltins() {
    ConditionFunctions::Register("GetWorkerAttribute", GetWorkerAttribute);
    ConditionFunctions::Register("TaskSkillMatch", [](BuiltinCall& call) {
        return CurrentTaskQuery(call, SkillMatch, int16_t{1}, AnyResume::AfterEachMiss);
    });
    ConditionFunctions::Register("TimeOnCurrentTask", [](BuiltinCall& call) {
        return CurrentTaskQuery(call, TimeOnTask, int16_t{0}, AnyResume::EachPoolTurn);
    });
    ConditionFunctions::Register("AttendedTraining", AttendedTraining);
    ConditionFunctions::Register("OnProject", [](BuiltinCall& call) {
        return NamedWorkerQuery(call, [](const Worker& worker) { return worker.IsOnProject(); });
    });
    ConditionFunctions::Register("WorkerRequested", [](BuiltinCall& call) {
        return NamedWorkerQuery(call, [](const Worker& worker) { return worker.Status() == Worker::Requested; });
    });
    ConditionFunctions::Register("WorkerAvailableByName",
                                 [](BuiltinCall& call) { return NamedWorkerQuery(call, IsAvailable); });
}

}  // namespace qm
