/*
 * Derives the daily models' look-back window, the meeting-time share on chosen topics over it, and
 * the capped conference raise.
 */
#include "workforce/ModelInputs.h"

#include <algorithm>

#include "runtime/Numeric.h"
#include "workforce/MeetingHistory.h"

namespace qm {

int16_t ModelWindowStart(int16_t today) {
    return static_cast<int16_t>(std::max(0, today - (ModelWindowDays - 1)));
}

double MeetingTimeShare(const MeetingHistory& history, int16_t today, std::initializer_list<int32_t> topics) {
    const int16_t first = ModelWindowStart(today);
    const double hoursMet = history.MeetingHours(first, today, topics);
    const int16_t windowHours = MulInt16(8, CheckedInt16(today - first + 1));
    // Example: 24 hours met over a full 20-day window of 160 hours gives 0.15 × 100 = 15 percent,
    // then 15 / 20 = 0.75.
    return hoursMet / windowHours * 100 / 20;
}

double WithConferenceEffect(double value, double conferenceEffect) {
    return value + 0.1 * std::min(conferenceEffect, 1.0) * value;
}

}  // namespace qm
