#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "project/Defects.h"
#include "project/RunLimit.h"
#include "project/ScheduleLimit.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Common.h"
#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"
#include "simulation/ReassignDialog.h"
#include "simulation/WorkerModels.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/IndividualReward.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/TeamReward.h"
#include "workforce/WeeklyRecognition.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

constexpr int32_t DaysInWeek = 5;

// Marks the project as running for the life of one RunWeek, however it ends.
class RunningWeek {
public:
    explicit RunningWeek(bool& running) : running_(running) {
        if (running_) Raise(ErrorNumber::InvalidArgument, "Project.RunWeek", "A work week is already running.");
        running_ = true;
    }
    ~RunningWeek() { running_ = false; }
    RunningWeek(const RunningWeek&) = delete;
    RunningWeek& operator=(const RunningWeek&) = delete;

private:
    bool& running_;
};

// The error's description as a sentence of its own: the standard texts ("Overflow") end without
// a full stop, and the week's sentence follows after it.
std::string AsSentence(const std::string& description) {
    if (!description.empty() && std::string_view(".!?").find(description.back()) != std::string_view::npos)
        return description;
    return description + ".";
}

std::string NoWorkLine(const std::string& taskId) {
    return "No work can be performed on Task " + taskId + ". There are no workers assigned";
}

}  // namespace

// A week either runs to its end or is undone: a failure in any step puts the project back as
// it was before the week and is raised again, once, saying so.
void Project::RunWeek() {
    RunningWeek running(running_);
    RequireScenario();
    stopReason_.clear();
    WeekStart start = RecordWeekStart();
    try {
        RunWeekSteps();
    } catch (const RunLimitReached& limit) {
        // Any later week would meet the same limit: the project ends where it stood before
        // this week, saying why.
        RestoreWeekStart(start);
        stopReason_ = "The project stops here: " + limit.Description() +
                      " The week was not run: the project is as it was before it.";
        Platform().prompter->MessageBox(stopReason_, MsgButtons::OK, MsgIcon::Information, "Project Stopped");
        Conclude();
        return;
    } catch (const RuntimeError& error) {
        RestoreWeekStart(start);
        throw RuntimeError(error.Number(),
                           AsSentence(error.Description()) +
                               "\r\n\r\nThe week was not run: the project is as it was before it.",
                           error.Source());
    } catch (...) {
        RestoreWeekStart(start);
        throw;
    }
    KeepWeekStartMemory(std::move(start));
}

void Project::RunWeekSteps() {
    // A line the plans cannot price locks what it holds ($0 where the Budget tab priced it):
    // the week says which, under its header.
    const std::vector<std::string> unpricedLines = UnpricedPlanLines(*this);
    wbs_->LockPlanBudget();
    StatusWeekHeader();
    for (const std::string& line : unpricedLines) Status(line);
    StatusSectionStart();
    ReportStalledTasks();
    const int16_t headCount = StartWorkerWeeks();
    StatusSectionStart();
    ChargeRecognition(headCount);
    LeaveOutUnknownCourses();
    TabulateTrainingCosts();
    RunDays();
    StatusVacations();
    StatusTaskHours();
    StatusWeeklyHours();
    YieldToWindows();
    CalcCritcalPath();
    RecordWeeklySeries();
    StatusWorkProgress();
    events_.Change.Raise();
    YieldToWindows();
    EvaluateConditions(1);
    StatusSectionStart();
    MoveWorkersAtWeekEnd();
    OpenNextWeek();
}

void Project::Conclude() { events_.Complete.Raise(); }

void Project::RequireScenario() const {
    if (Count() == 0 || !resources_ || !wbs_ || !defects_)
        Raise(ErrorNumber::ObjectNotSet, "Project.RunWeek", "No scenario has been loaded into the project.");
}

void Project::ReportStalledTasks() {
    for (const auto& task : network_) {
        if (task->State() == Task::InProgress) {
            if (task->IsDelayed(calendarTime_))
                Status(task->DelayReason());
            else if (!HasWorkersOnTask(task->Id()))
                Status(NoWorkLine(task->Id()));
            YieldToWindows();
        }
        task->SetWeeklyHoursWorked(0);
    }
}

// Opens every worker's attendance week; returns the week's head count.
int16_t Project::StartWorkerWeeks() {
    int16_t headCount = 0;
    for (const auto& worker : *resources_) {
        worker->SetWeeklyHoursWorked(0);
        worker->AttendanceHistory().AddNewWeek();
        if (worker->IsOnProject()) headCount = AddInt16(headCount, 1);
    }
    return headCount;
}

void Project::ChargeRecognition(int16_t headCount) {
    auto history = RecognitionHistory();
    const WeeklyRecognition& week = *history->Item(history->Count());
    const qm::TeamReward& teamReward = *week.TeamReward();
    if (teamReward.Kind() != 0) {
        Status(teamReward.Description());
        // A getaway for a large team is beyond 16 bits.
        const int32_t cost = teamReward.CostForTeam(headCount);
        cost_ += cost;
        AddToBudgetSpent(WBS_DataEntry::Recognition, "", cost);
    }
    for (const auto& reward : week.IndividualRewards()) {
        Status(reward->Description());
        cost_ += reward->BudgetCost();
        AddToBudgetSpent(WBS_DataEntry::Recognition, "", reward->BudgetCost());
    }
}

// Each day in two passes until every task is done; the days after that only report progress.
// Waiting for every task rather than for the last one alone: a task off the path to the last task
// (a second end of the network, a forgotten task) would otherwise leave days that never run and a
// project that never completes.
void Project::RunDays() {
    const auto allComplete = [this] {
        return std::all_of(network_.begin(), network_.end(),
                           [](const auto& task) { return task->State() == Task::Complete; });
    };
    for (calendarTimeDayOfWeek_ = 1; calendarTimeDayOfWeek_ <= DaysInWeek; ++calendarTimeDayOfWeek_) {
        if (!allComplete()) {
            RunDay(false);
            RunDay(true);
            if (calendarTime_ == kLastScheduleDay)
                throw RunLimitReached("The project would run on " + PastTheLastDay(int64_t{calendarTime_} + 1), "Project");
            ++calendarTime_;
            events_.WeekProgress.Raise(static_cast<int16_t>(calendarTimeDayOfWeek_ * 20));
        } else {
            events_.WeekProgress.Raise(100);
        }
        YieldToWindows();
    }
}

void Project::RecordWeeklySeries() {
    RecordProjectFinishEstimate();
    RecordQPI();
    RecordFinalCostEstimate();
    RecordTotalCost();
    RecordEarnedValue();
    defects_->RecordDefects();
}

void Project::MoveWorkersAtWeekEnd() {
    // Moving workers changes no task, so the project's progress, worked out for the first
    // worker on the project, holds for the whole loop.
    std::optional<double> percentComplete;
    for (const auto& worker : *resources_) {
        MoveOnStatusLadder(*worker);
        if (worker->IsOnProject()) {
            if (!percentComplete) percentComplete = PercentComplete();
            WrkMdl_LogOvertime(*worker, *this, *percentComplete);
        }
        worker->SetHoursOvertime(0);
        worker->ClearTraining();
    }
}

// Arrivals and departures move one step a week.
void Project::MoveOnStatusLadder(Worker& worker) {
    const std::string& name = worker.Name();
    switch (worker.Status()) {
    case Worker::ArrivesIn1Week:
        worker.SetStatus(Worker::OnProject);
        Status(name + " arrives next week");
        break;
    case Worker::Requested:
    case Worker::ArrivesIn2Weeks:
        worker.SetStatus(Worker::ArrivesIn1Week);
        Status(name + " arrives in 1 week");
        break;
    case Worker::ArrivesIn3Weeks:
        worker.SetStatus(Worker::ArrivesIn2Weeks);
        Status(name + " arrives in 2 weeks");
        break;
    case Worker::Resigned:
        worker.SetStatus(Worker::LeavesIn2Weeks);
        Status(name + " resigned and leaves in 2 weeks");
        break;
    case Worker::LeavesIn2Weeks:
        worker.SetStatus(Worker::LeavesIn1Week);
        Status(name + " leaves in 1 week");
        break;
    case Worker::LeavesIn1Week:
        Status(name + " left the company");
        worker.SetStatus(Worker::Gone);
        break;
    default:
        break;
    }
}

void Project::OpenNextWeek() {
    MeetingHistory()->AddNewWeek();
    RecognitionHistory()->Add(std::make_shared<WeeklyRecognition>());
    StakeholderHistory()->Add(std::make_shared<WeeklyStkhldrInteractions>());
}

void Project::UpdatePredecessors(const std::string& taskId) { network_.UpdatePredecessors(taskId); }

// Frees the workers of a completed task; one left with nothing to do is taken off the project
// or given new work, as the learner decides.
void Project::UpdateAssignments(const Task& task) {
    // Found when a worker is first left without work (a walk over every task), always before
    // the first question is asked.
    std::optional<bool> lastTask;
    const auto isLastTask = [&] {
        if (!lastTask) lastTask = &task == GetLastTask().get();
        return *lastTask;
    };
    Prompter& prompter = *Platform().prompter;
    // A slot names the task exactly when it resolves to the task's position, so only the task's
    // slot holders are asked, in pool order; a task outside the network leaves that to the texts
    // of every worker's slots. Taken before any slot changes.
    const int32_t position = network_.PositionOf(task.Id());
    std::vector<Worker*> mayHoldTask;
    if (position != 0) {
        for (const int32_t holder : slotHolders_.At(*this, position)) mayHoldTask.push_back(&slotHolders_.WorkerAt(holder));
    } else {
        for (const auto& worker : *resources_) mayHoldTask.push_back(worker.get());
    }
    for (Worker* const worker : mayHoldTask) {
        if (!worker->IsOnProject() || !worker->RemoveTaskAssignment(task.Id())) continue;
        if (worker->IsAssignedATask() || isLastTask()) continue;
        const std::string question = worker->Name() + " is not assigned to any additional tasks.\r\n\r\n" +
                                     "Do you want to remove this person from the project?";
        for (bool settled = false; !settled;) {
            if (prompter.WorkCompleted(question) == MsgResult::Yes) {
                worker->SetStatus(Worker::InPool);
                StatusSectionStart();
                Status(worker->Name() + " left the project on " + DayToStr(calendarTimeDayOfWeek_));
                settled = true;
            } else {
                // Without the dialog the empty entry is confirmed: the worker stays idle.
                ReassignDialog* dialog = ReassignDialogOf(prompter);
                settled = dialog ? dialog->ReassignWorker(*this, *worker) : ReassignWorker(*worker, "");
            }
        }
    }
}

// Puts the tasks made ready in progress; raises Complete once every task is complete.
void Project::CheckProjectComplete() {
    StartReadyTasks();
    const bool complete = std::all_of(network_.begin(), network_.end(),
                                      [](const auto& task) { return task->State() == Task::Complete; });
    if (complete) events_.Complete.Raise();
}

void Project::StartReadyTasks() {
    for (const int32_t position : network_.ReadyCandidates()) {
        const std::shared_ptr<Task>& task = network_.Item(position);
        task->SetState(Task::InProgress);
        tasksStarted_.push_back(position);
        if (!HasWorkersOnTask(task->Id())) Status(NoWorkLine(task->Id()));
    }
}

bool Project::ReassignWorker(Worker& worker, const std::string& taskId) {
    std::string slotId;
    if (!taskId.empty()) {
        const std::shared_ptr<Task> task = network_.Find(taskId);
        if (!task || task->State() == Task::Complete) {
            Platform().prompter->MessageBox(
                "The task entered is either already completed or is not a valid task.\r\n\r\n"
                "Please enter a valid task identifier.",
                MsgButtons::OK, MsgIcon::Exclamation, "Invalid Task Assignment");
            return false;
        }
        slotId = task->Id();
    }
    worker.SetTaskAssignment(1, slotId);
    return true;
}

void Project::YieldToWindows() {
    if (Platform().processEvents) Platform().processEvents();
}

}  // namespace qm
