#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "interaction/Refusal.h"

namespace qm {

class TeamMeeting;
class WeeklyMeetings;
class WeeklyStkhldrInteractions;

// A weekday holds at most 8 hours of team meeting, individual conferences (all workers
// together) and stakeholder meetings, each stakeholder meeting counting 2 hours.
constexpr double kDayMeetingHours = 8.0;
constexpr double kStakeholderMeetingHours = 2.0;

// Hours of the week's stored stakeholder meetings on the weekday (1 Monday to 5 Friday); the
// other kinds of contact take none here.
double StakeholderMeetingHours(const WeeklyStkhldrInteractions& stakeholders, int32_t weekday);

// What is left of the weekday for its team meeting, beside its conferences and stakeholder
// meetings, and for its conferences, beside its team meeting and stakeholder meetings. Below 0
// when the others already take more than the day.
double TeamMeetingLimit(const WeeklyMeetings& week, const WeeklyStkhldrInteractions& stakeholders, int32_t weekday);
double ConferencesLimit(const WeeklyMeetings& week, const WeeklyStkhldrInteractions& stakeholders, int32_t weekday);

// The refusal of a day that would hold too much. The text always speaks of 8 hours.
std::string DayHoursText();

// The agenda check: a meeting longer than the limit is refused under "Team Meeting".
std::optional<Refusal> CheckAgenda(const TeamMeeting& meeting, double limit);

}  // namespace qm
