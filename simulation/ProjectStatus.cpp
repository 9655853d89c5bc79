/*
 * Writes the week's and the day's status report as lines raised through the Status event, and in
 * some sections also applies the day's effects: absences, meeting and conference attendance, and
 * the cost of stakeholder interactions. Status puts a CRLF before a line while
 * sectionStartPending_ is set and then clears it, so a section opener can mark a break. The daily
 * sections all work on calendarTimeDayOfWeek_ and the latest week of the meeting or stakeholder
 * history.
 */
#include <cstdio>

#include "project/Task.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Common.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "runtime/TextCompare.h"
#include "simulation/Project.h"
#include "simulation/WorkerModels.h"
#include "workforce/AgendaItem.h"
#include "workforce/Conferences.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/TeamMeeting.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/Worker.h"
#include "workforce/WorkerConference.h"

namespace qm {

namespace {

// Worker names are padded with spaces up to this many characters so the hours column lines up;
// longer names are left as they are.
constexpr size_t NameColumnWidth = 24;

const std::string Tab = "\t";
// A single NUL character, raised as its own line ahead of each week header.
const std::string WeekMarker(1, '\0');

// "$" and the amount rounded to whole dollars, without separators.
std::string Money(double dollars) {
    char text[64];
    // Adding 0.0 turns a negative zero into a positive one, so an amount that rounds to zero, such
    // as -0.4, prints $0 rather than $-0.
    std::snprintf(text, sizeof text, "$%.0f", RoundHalfEven(dollars) + 0.0);
    return text;
}

std::string Number(double value) { return NumberToText(value); }

// Characters, not bytes: the model holds its texts in UTF-8.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void Project::Status(const std::string& text) {
    // The pending section start is used up by this line, whatever its text.
    const std::string line = sectionStartPending_ ? "\r\n" + text : text;
    sectionStartPending_ = false;
    events_.Status.Raise(line);
}

void Project::StatusWeekHeader() {
    const std::string rule(57, '-');
    Status(WeekMarker);
    Status(rule);
    // calendarTime_ is divided by 5 and offset by 1: day 0 reads Week 1 and day 10 reads Week 3,
    // while a day in mid-week would show a fraction.
    Status("--------------- Results of Week " + Number(calendarTime_ / 5.0 + 1) + " ---------------");
    Status(rule);
}

void Project::StatusVacations() {
    StatusSectionStart();
    for (const auto& worker : *resources_)
        if (worker->Status() == Worker::OnVacation) Status(worker->Name() + " is on vacation");
}

// The tasks under way or ready, and those completed this week.
void Project::StatusTaskHours() {
    StatusSectionStart();
    Status("                     Task Hours");
    Status("Task Id" + Tab + "Week" + Tab + "Total" + Tab + "Planned");
    Status(std::string(61, '-'));
    for (const auto& task : network_) {
        const int32_t state = task->State();
        // A completed task is shown only in a week it received hours, so finished work drops out
        // of the list the week after.
        if (state == Task::InProgress || state == Task::Ready ||
            (state == Task::Complete && task->WeeklyHoursWorked() != 0))
            Status("     " + task->Id() + Tab + std::to_string(task->WeeklyHoursWorked()) + Tab +
                   std::to_string(task->TotalHoursWorked()) + Tab + Number(task->Effort()));
    }
}

void Project::StatusWeeklyHours() {
    StatusSectionStart();
    Status("      Resource Weekly Hours");
    Status("Name" + Tab + Tab + "Hrs Worked");
    Status(std::string(51, '-'));
    for (const auto& worker : *resources_) {
        // A worker is skipped only when off the project, not on vacation and with under one hour
        // worked this week.
        if (!worker->IsOnProject() && worker->Status() != Worker::OnVacation && worker->WeeklyHoursWorked() < 1)
            continue;
        std::string name = worker->Name();
        const size_t length = CharacterCount(name);
        // The padding counts characters rather than bytes so names with multi-byte characters
        // align; a 20-character name gets 4 spaces.
        if (length < NameColumnWidth) name.append(NameColumnWidth - length, ' ');
        Status(name + Tab + std::to_string(worker->WeeklyHoursWorked()));
    }
}

void Project::StatusWorkProgress() {
    StatusSectionStart();
    for (const auto& task : network_) {
        if (task->State() != Task::InProgress) continue;
        Status("Task " + task->Id() + " is " + Number(task->PercentComplete()) + " % complete");
        YieldToWindows();
    }
    StatusSectionStart();
    Status("The project is " + Number(PercentComplete()) + " % complete");
    StatusSectionStart();
    auto costs = WeeklyCumulativeCosts();
    auto plan = BudgetedCostPlan();
    auto earned = WeeklyEarnedValues();
    // Planned earned value is read at the same week as the actuals but no further than the plan
    // reaches: with 12 cost entries and a 10-entry plan, item 10 is shown.
    const int32_t planned = costs->Count() < plan->Count() ? costs->Count() : plan->Count();
    // Each series must hold at least one entry, since Item(Count()) reads its last one.
    Status("Actual Costs: " + Tab + Tab + Money(costs->Item(costs->Count())->Value()));
    Status("Earned Value Planned: " + Tab + Money(plan->Item(planned)->Value()));
    Status("Earned Value: " + Tab + Tab + Money(earned->Item(earned->Count())->Value()));
}

void Project::StatusMeetings() {
    auto history = MeetingHistory();
    // The latest week of the meeting history is taken as the current one, and today's meeting is
    // looked up in it by weekday.
    const TeamMeeting& meeting = *history->Item(history->Count())->GetTeamMeeting(calendarTimeDayOfWeek_);
    // Without agenda items nothing is written, not even a section break.
    if (meeting.Count() < 1) return;
    StatusSectionStart();
    Status("Team meeting held on " + DayToStr(calendarTimeDayOfWeek_));
    std::string topics;
    for (const auto& item : meeting) topics += (topics.empty() ? "" : ", ") + item->TopicStr();
    Status("Agenda items covered were " + FoldCase(topics));
}

// Draws the day's absences; an absent worker's conferences of the day are called off.
void Project::StatusAbsenteeism() {
    StatusSectionStart();
    const std::string day = DayToStr(calendarTimeDayOfWeek_);
    auto history = MeetingHistory();
    for (const auto& worker : *resources_) {
        if (!worker->IsOnProject()) continue;
        // Absenteeism is drawn afresh for each worker on the project before their absence is
        // tested.
        WrkMdl_CalcAbsenteeism(*worker);
        std::shared_ptr<TeamMeeting> meeting;
        // A worker found absent by the first check has today's conferences removed from the latest
        // week and is not considered for the meeting; otherwise, if a meeting is scheduled today,
        // the second check decides whether they miss it or attend it.
        if (worker->IsAbsentPlace(false)) {
            Status(worker->Name() + " was absent on " + day);
            history->Item(history->Count())->GetConferences(calendarTimeDayOfWeek_)->RemoveForWorker(worker->Name());
        } else if (history->IsMeetingScheduled(calendarTimeDayOfWeek_, meeting)) {
            if (worker->IsAbsentPlace(true))
                Status(worker->Name() + " did not attend the meeting on " + day);
            else
                worker->AttendMeeting(*meeting);
        }
    }
}

void Project::StatusConferences() {
    StatusSectionStart();
    const std::string day = DayToStr(calendarTimeDayOfWeek_);
    auto history = MeetingHistory();
    const Conferences& conferences = *history->Item(history->Count())->GetConferences(calendarTimeDayOfWeek_);
    for (const auto& worker : *resources_) {
        // Off-project and absent workers are skipped, so only workers who are present get
        // conference effects.
        if (!worker->IsOnProject() || worker->IsAbsentPlace(false)) continue;
        for (const auto& conference : conferences) {
            if (conference->ResourceName() != worker->Name()) continue;
            Status(worker->Name() + " attended individual conference for " + FoldCase(conference->TopicStr()) +
                   " on " + day);
            // The conference's effect is applied after its line is written, once for each matching
            // conference.
            WrkMdl_AttendConference(*worker, *conference);
        }
    }
}

// Decides which of the day's interactions took place and pays for them; of several status
// reports on one day only the first is paid.
void Project::StatusStakeholderInteractions() {
    bool statusReportPaid = false;
    StatusSectionStart();
    auto history = StakeholderHistory();
    for (const auto& interaction : *history->Item(history->Count())) {
        if (interaction->WeekDay() != calendarTimeDayOfWeek_) continue;
        // Every interaction for today starts as occurred; only a visit can be turned back below,
        // and one that did not occur is neither reported nor paid.
        interaction->SetOccurred(true);
        if (interaction->Interaction() == StakeholderInteraction::Visit) {
            // A visitor no longer in the pool cannot make the visit.
            const std::string& name = interaction->ResourceName();
            // Contains is checked first, so a name missing from the pool gives a null visitor
            // instead of an Item lookup.
            const std::shared_ptr<Worker> visitor = resources_->Contains(name) ? resources_->Item(name) : nullptr;
            if (!visitor || !visitor->IsOnProject() || visitor->IsAbsentPlace(false)) interaction->SetOccurred(false);
        }
        if (!interaction->Occurred()) continue;
        Status(interaction->Narrative());
        const bool statusReport = interaction->Interaction() == StakeholderInteraction::StatusReport;
        // A paid interaction is charged both to the running cost and to the stakeholder relations
        // budget line; a repeated status report is still reported but adds nothing to either.
        if (!(statusReport && statusReportPaid)) {
            cost_ += interaction->Budget();
            AddToBudgetSpent(WBS_DataEntry::StakeholderRelations, "", interaction->Budget());
        }
        if (statusReport) statusReportPaid = true;
    }
}

}  // namespace qm
