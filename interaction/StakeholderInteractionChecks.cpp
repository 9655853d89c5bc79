/*
 * Checks a new week of stakeholder contacts against the project before it replaces the stored
 * week, and returns the first refusal found. The checks run in a fixed order, and the first one to
 * fail stops the rest. ValidateInteractions then shows that refusal to the learner. Workers are
 * looked up in the project's resource pool, and the current week's stored team meetings and
 * conferences come from the meeting history.
 */
#include "interaction/StakeholderInteractionChecks.h"

#include "interaction/ConferenceCheck.h"
#include "interaction/CurrentWeek.h"
#include "interaction/DayLimit.h"
#include "interaction/StakeholderInteractions.h"
#include "interaction/TrainingChoice.h"
#include "runtime/Common.h"
#include "runtime/KeyValueHolder.h"
#include "simulation/Project.h"
#include "workforce/Conferences.h"
#include "workforce/Resources.h"
#include "workforce/TeamMeeting.h"
#include "workforce/Training.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

using Kind = StakeholderInteraction::Kind;

const char* const kParagraph = "\r\n\r\n";
const char* const kRescheduleVisit =
    "Please reschedule the visit to another day in the week or select a different resource to send.";

// A stakeholder number with no tab gives an empty caption, so the message still forms but names no
// stakeholder.
const char* TabCaption(int32_t stakeholder) {
    for (const StakeholderTab& tab : StakeholderTabs())
        if (tab.Stakeholder == stakeholder) return tab.Caption;
    return "";
}

// The visiting or surveying worker, when the name is that of a worker on the project.
std::shared_ptr<Worker> WorkerOnProject(const Project& project, const std::string& name) {
    // A project without a resource pool, or an empty name, yields no worker. So does a worker who
    // is in the pool but not on the project.
    if (name.empty() || !project.Resources()) return nullptr;
    std::shared_ptr<Worker> worker = project.Resources()->Worker(name);
    return worker && worker->IsOnProject() ? worker : nullptr;
}

std::optional<Refusal> MissingWorker(const Project& project, const WeeklyStkhldrInteractions& week) {
    for (const auto& contact : week) {
        // Only visits and surveys carry a worker; other kinds, and contacts whose worker is on the
        // project, are skipped. The first failing contact in the week's order decides, and its
        // kind chooses the title and wording.
        if (!HasResourceList(contact->Interaction()) || WorkerOnProject(project, contact->ResourceName())) continue;
        const std::string stakeholder = TabCaption(contact->Stakeholder());
        if (contact->Interaction() == Kind::Visit)
            return Refusal{"Stakeholder Visit", "No resource on the project is selected for the " + stakeholder +
                                                    " visit." + kParagraph + "Please select a resource to send."};
        return Refusal{"Stakeholder Survey", "No resource on the project is selected for the " + stakeholder +
                                                 " survey." + kParagraph +
                                                 "Please select a resource to conduct the survey."};
    }
    return std::nullopt;
}

std::optional<Refusal> DayOverbooked(const WeeklyMeetings& stored, const WeeklyStkhldrInteractions& week) {
    for (int32_t day = WeeklyMeetings::FirstWeekday; day <= WeeklyMeetings::LastWeekday; ++day) {
        // The team meeting and conferences come from the stored week, the stakeholder meetings
        // from the new one. Example: a 3-hour team meeting, 2 hours of conferences and two new
        // stakeholder meetings give 9 hours, which is refused; exactly 8 passes.
        const double total = stored.GetTeamMeeting(day)->Duration() + stored.GetConferences(day)->Duration() +
                             StakeholderMeetingHours(week, day);
        if (total > kDayMeetingHours)
            return Refusal{"Stakeholder Meeting",
                           "There are more than 8 hours of meetings scheduled for " + DayToStr(day) + "." + kParagraph +
                               "Please reschedule one or more stakeholder meetings to another day in the week."};
    }
    return std::nullopt;
}

Refusal VisitConflict(const StakeholderInteraction& visit, const std::string& cause) {
    return {"Stakeholder Visit", visit.ResourceName() + " is not available for a stakeholder visit on " +
                                     DayToStr(visit.WeekDay()) + " due to " + cause + " schedule conflict." +
                                     kParagraph + kRescheduleVisit};
}

std::optional<Refusal> VisitDuringAppointment(Project& project, const WeeklyMeetings& stored,
                                              const WeeklyStkhldrInteractions& week) {
    for (const auto& visit : week) {
        if (visit->Interaction() != Kind::Visit) continue;
        // The conference check comes before the training check, so a visit that clashes with both
        // is reported as a conference conflict.
        if (ConfersWith(*stored.GetConferences(visit->WeekDay()), visit->ResourceName()))
            return VisitConflict(*visit, "an individual conference");
        // A worker is present here because MissingWorker runs first and has already refused any
        // visit without a worker on the project.
        Worker& worker = *WorkerOnProject(project, visit->ResourceName());
        for (const auto& course : worker.Training())
            if (CourseOnWeekday(*project.Training(), course->Value(), visit->WeekDay()))
                return VisitConflict(*visit, "a training");
    }
    return std::nullopt;
}

std::optional<Refusal> DoubleVisit(const WeeklyStkhldrInteractions& week) {
    // Week items are numbered from 1, and each visit is compared only with later ones, so every
    // pair is seen once. Example: items 2 and 5 both sending one worker on Tuesday are refused,
    // naming that worker.
    for (int32_t i = 1; i <= week.Count(); ++i) {
        const StakeholderInteraction& first = *week.Item(i);
        if (first.Interaction() != Kind::Visit) continue;
        for (int32_t j = i + 1; j <= week.Count(); ++j) {
            const StakeholderInteraction& second = *week.Item(j);
            if (second.Interaction() == Kind::Visit && second.WeekDay() == first.WeekDay() &&
                second.ResourceName() == first.ResourceName())
                return Refusal{"Stakeholder Visit",
                               first.ResourceName() + " is scheduled to visit more than one stakeholder on " +
                                   DayToStr(first.WeekDay()) + "." + kParagraph + kRescheduleVisit};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> FindInteractionRefusal(Project& project, const WeeklyStkhldrInteractions& week) {
    // Each check returns at its first finding, so the learner sees one problem at a time: the
    // earliest in this order.
    if (auto refusal = MissingWorker(project, week)) return refusal;
    const WeeklyMeetings& stored = *CurrentMeetings(project);
    if (auto refusal = DayOverbooked(stored, week)) return refusal;
    if (auto refusal = VisitDuringAppointment(project, stored, week)) return refusal;
    return DoubleVisit(week);
}

bool ValidateInteractions(Project& project, const WeeklyStkhldrInteractions& week) {
    const std::optional<Refusal> refusal = FindInteractionRefusal(project, week);
    // The refusal is shown only when there is one; a passing week shows nothing and returns true.
    if (refusal) ShowRefusal(*refusal);
    return !refusal;
}

}  // namespace qm
