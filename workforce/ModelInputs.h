#pragma once

#include <cstdint>
#include <initializer_list>

namespace qm {

class MeetingHistory;

// What the behaviour models share in reading the project.

// The look-back window of the daily models: today and the 19 working days before, never
// reaching before day 0.
constexpr int16_t ModelWindowDays = 20;

// First day of the window ending on `today`.
int16_t ModelWindowStart(int16_t today);

// The team-meeting hours on the given agenda topics over the window, as a percentage of the
// window's working hours (8 a day), divided by 20. Meetings count whoever attended them.
double MeetingTimeShare(const MeetingHistory& history, int16_t today, std::initializer_list<int32_t> topics);

// A value raised by a tenth of a conference effect; the effect counts at most 1 and, when
// negative, lowers the value.
double WithConferenceEffect(double value, double conferenceEffect);

}  // namespace qm
