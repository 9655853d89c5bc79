#include <cmath>
#include <cstdint>
#include <limits>

#include "project/Defects.h"
#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "runtime/Common.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "runtime/RandomSource.h"
#include "runtime/TextCompare.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "simulation/ProjectModels.h"
#include "simulation/WorkerModels.h"
#include "workforce/Conferences.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Resources.h"
#include "workforce/TeamMeeting.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/Worker.h"
#include "workforce/WorkerConference.h"

namespace qm {

namespace {

constexpr int16_t HoursInDay = 8;

// The pay for `hours` hours in whole dollars, taken wide: 8 hours of a high rate exceed 16 bits.
int32_t PayFor(const Worker& worker, double hours) { return ToInt32(worker.HourlyCost() * hours); }

}  // namespace

void Project::RunDay(bool overtime) {
    if (!overtime) {
        StartReadyTasks();
        StatusMeetings();
        StatusAbsenteeism();
        StatusConferences();
        StatusStakeholderInteractions();
    }
    StatusSectionStart();
    WorkAndPayHours(overtime);
    EvaluateConditions(0);
}

// Nothing changes the budget tree's shape while the hours are worked and paid, so the bookings
// find their entries through an index of the tree, made again only when the tree has changed.
void Project::WorkAndPayHours(bool overtime) {
    if (wbs_ && !(bookingEntries_ && bookingEntries_->Fits(*wbs_))) bookingEntries_.emplace(*wbs_);
    bookingEntriesInUse_ = bookingEntries_.has_value() && wbs_;
    laborEntries_.clear();
    try {
        PrepareWorkerHours(overtime);
        const double urgency = PrjMdl_Urgency(*this);
        RunHours(overtime, urgency);
    } catch (...) {
        bookingEntriesInUse_ = false;
        throw;
    }
    bookingEntriesInUse_ = false;
}

// Sets the hours each worker on the project may work in this pass and pays the regular pass's
// hours that go to no task.
void Project::PrepareWorkerHours(bool overtime) {
    for (const auto& worker : *resources_) {
        if (!worker->IsOnProject()) continue;
        if (worker->IsAbsentPlace(false)) {
            worker->SetHoursRemaining(0);
            if (!overtime) PayWorker(*worker, PayFor(*worker, HoursInDay));
        } else if (overtime) {
            worker->SetHoursRemaining(ToInt16(worker->HoursOvertime() / 5.0));
        } else {
            PrepareRegularHours(*worker);
        }
        if (!overtime) WrkMdl_RecalcDailyAttributes(*worker, *this);
    }
}

void Project::PrepareRegularHours(Worker& worker) {
    const double nonTaskHours = NonTaskHours(worker);
    const int16_t hours = ToInt16(HoursInDay * worker.Availability() - nonTaskHours);
    worker.SetHoursRemaining(hours < 0 ? int16_t{0} : hours);
    PayWorker(worker, PayFor(worker, nonTaskHours));
}

// Training fills the day; otherwise the team meeting, the worker's conferences and a
// stakeholder visit take their hours, at most a day's.
double Project::NonTaskHours(Worker& worker) {
    const std::string day = DayToStr(calendarTimeDayOfWeek_);
    std::shared_ptr<TrainingClass> course;
    if (IsTrainingScheduled(worker, calendarTimeDayOfWeek_, course)) {
        Status(worker.Name() + " attended training on " + day + " for " + FoldCase(course->Name()));
        worker.AttendTraining(*course, calendarTime_);
        return HoursInDay;
    }
    auto history = MeetingHistory();
    const WeeklyMeetings& week = *history->Item(history->Count());
    double hours = 0;
    if (!worker.IsAbsentPlace(true)) {
        hours = week.GetTeamMeeting(calendarTimeDayOfWeek_)->Duration();
        if (hours == 0.5) hours = 1;
        hours = RoundHalfEven(hours);
        if (!worker.IsAssignedATask()) Status(worker.Name() + " was not assigned to work any task on " + day);
    }
    for (const auto& conference : *week.GetConferences(calendarTimeDayOfWeek_))
        if (conference->ResourceName() == worker.Name()) hours += conference->DurationDbl();
    if (IsVisitScheduled(worker, calendarTimeDayOfWeek_)) hours = HoursInDay;
    return hours > HoursInDay ? HoursInDay : hours;
}

// Hour by hour, every task in progress gets an hour from each worker whose working task it is,
// until no worker on the project has hours left; the loop always runs once.
void Project::RunHours(bool overtime, double urgency) {
    RebuildCrews();
    bool hoursLeft = true;
    while (hoursLeft) {
        // By position: a task completed in this hour may put later tasks in progress.
        for (int32_t position = 1; position <= Count(); ++position) {
            if (Item(position)->State() != Task::InProgress) continue;
            const std::shared_ptr<Task> task = Item(position);
            // Once the task completes, its remaining members work their next tasks instead.
            for (const auto& worker : crews_.Members(position))
                if (worker->HoursRemaining() >= 1 && task->State() == Task::InProgress)
                    WorkHour(*worker, *task, crews_.Team(position), overtime, urgency);
            if (task->State() == Task::Complete) {
                CompleteTask(*task);
                UpdateCrews(position);
            }
        }
        hoursLeft = EndHour(overtime);
    }
}

// The teams and their figures start afresh: a pass may start with other values.
void Project::RebuildCrews() {
    crews_.Rebuild(*this);
    tasksStarted_.clear();
    teamCapabilities_.Clear();
}

// A completion changes who works on what: the task stops, the tasks it made ready start and its
// workers' slots change. The teams that gained or lost a member are made again and lose their
// figures, the others keep theirs.
void Project::UpdateCrews(int32_t completedPosition) {
    tasksStarted_.push_back(completedPosition);
    const std::optional<std::vector<int32_t>> changed = crews_.Update(*this, slotHolders_, tasksStarted_);
    tasksStarted_.clear();
    if (!changed) {
        teamCapabilities_.Clear();
        return;
    }
    for (const int32_t position : *changed) teamCapabilities_.Forget(*Item(position));
}

void Project::WorkHour(Worker& worker, Task& task, TaskTeam& team, bool overtime, double urgency) {
    int16_t skillId = 0;
    const double capability = teamCapabilities_.Of(worker, task, team, *resources_, skillId);
    // Found once: read for the learning curve now, counted up once the hour is worked.
    IntObject& hoursOnTask = worker.HoursOnTaskEntry(task.Id());
    double work = PrjMdl_WorkWith(worker, capability, hoursOnTask.Value(), 1);
    if (overtime) work -= WrkMdl_OvertimeImpact(worker) * work;
    if (CurrentSettings()->Randomize()) {
        // 101 equally likely factors from 0.950 to 1.050.
        const float draw = std::floor(101.0f * Random().Next());
        work = (1 + 0.05 * (static_cast<double>(draw) / 50 - 1)) * work;
    }
    work = urgency * 0.25 * work + work;
    const double defects = PrjMdl_Defects(*this, task, worker, work, urgency).ToDouble();
    defects_->DistributeDefects(task.DefectPool(), defects);
    task.AccumulateEarnedValue(skillId, work);
    task.CountHourWorked();
    // A worker's count on a task stays at the most its 16-bit field holds: the learning curve it
    // feeds is flat long before, and a long task must not end the project.
    if (hoursOnTask.Value() < std::numeric_limits<int16_t>::max())
        hoursOnTask.SetValue(static_cast<int16_t>(hoursOnTask.Value() + 1));
    worker.SetWeeklyHoursWorked(AddInt16(worker.WeeklyHoursWorked(), 1));
}

void Project::CompleteTask(Task& task) {
    StatusSectionStart();
    Status("Task " + task.Id() + " completed on " + DayToStr(calendarTimeDayOfWeek_));
    YieldToWindows();
    UpdatePredecessors(task.Id());
    UpdateAssignments(task);
    CheckProjectComplete();
}

// Pays the hour in the regular pass and counts it off; true while some worker has hours left.
bool Project::EndHour(bool overtime) {
    bool hoursLeft = false;
    for (const auto& worker : *resources_) {
        if (!worker->IsOnProject() || worker->HoursRemaining() <= 0) continue;
        if (!overtime) PayWorker(*worker, worker->HourlyCost());
        worker->SetHoursRemaining(SubInt16(worker->HoursRemaining(), 1));
        if (worker->HoursRemaining() > 0) hoursLeft = true;
    }
    return hoursLeft;
}

// The same whole-dollar amount goes into Cost and into the budget, so the two agree.
void Project::PayWorker(Worker& worker, int32_t amount) {
    cost_ += amount;
    AddToLaborBudgetSpent(worker, amount);
}

}  // namespace qm
