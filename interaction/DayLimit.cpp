/*
 * Works out how many meeting hours a weekday has left once its other meetings are counted, and
 * refuses a team meeting that overruns what is left.
 */
#include "interaction/DayLimit.h"

#include "workforce/StakeholderInteraction.h"
#include "workforce/TeamMeeting.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

// Each stakeholder meeting on the weekday adds a flat 2 hours; visits, surveys and other kinds add
// nothing. Example: two meetings on Tuesday give 4.0.
double StakeholderMeetingHours(const WeeklyStkhldrInteractions& stakeholders, int32_t weekday) {
    double hours = 0.0;
    for (const auto& contact : stakeholders)
        if (contact->Interaction() == StakeholderInteraction::Meeting && contact->WeekDay() == weekday)
            hours += kStakeholderMeetingHours;
    return hours;
}

// Example: Wednesday conferences of 3 hours plus one stakeholder meeting (2 hours) leave 8 - 5 = 3
// hours for the team meeting.
double TeamMeetingLimit(const WeeklyMeetings& week, const WeeklyStkhldrInteractions& stakeholders, int32_t weekday) {
    return kDayMeetingHours -
           (week.GetConferences(weekday)->Duration() + StakeholderMeetingHours(stakeholders, weekday));
}

double ConferencesLimit(const WeeklyMeetings& week, const WeeklyStkhldrInteractions& stakeholders, int32_t weekday) {
    return kDayMeetingHours -
           (week.GetTeamMeeting(weekday)->Duration() + StakeholderMeetingHours(stakeholders, weekday));
}

std::string DayHoursText() {
    return "Team meetings, individual conferences, and stakeholder meetings cannot exceed 8 hours in combined "
           "duration for any given day.\r\n\r\n"
           "Please shorten the duration of the meeting or reschedule it for another day.";
}

std::optional<Refusal> CheckAgenda(const TeamMeeting& meeting, double limit) {
    if (meeting.Duration() > limit) return Refusal{"Team Meeting", DayHoursText()};
    return std::nullopt;
}

}  // namespace qm
