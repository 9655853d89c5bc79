/*
 * Caches what the daily models read over a window of days: Refresh gathers each worker's
 * conference days once per window, and MeetingHours remembers hours per topic list; both are
 * dropped when the window, the history's membership stamp or the MeetingRecordEdits count changes.
 */
#include "workforce/MeetingWindowIndex.h"

#include <algorithm>

#include "workforce/MeetingHistory.h"
#include "workforce/MeetingRecordEdits.h"

namespace qm {

const std::vector<int16_t>& MeetingWindowIndex::ConferenceDays(const MeetingHistory& history, int16_t first,
                                                               int16_t last, const std::string& workerName) {
    // A shared empty list, so an unknown worker still gets a reference that outlives the call; a
    // found list stays valid only until the next refresh.
    static const std::vector<int16_t> none;
    Refresh(history, first, last);
    if (conferenceDays_.empty()) return none;
    const auto found = conferenceDays_.find(workerName);
    return found == conferenceDays_.end() ? none : found->second;
}

double MeetingWindowIndex::MeetingHours(const MeetingHistory& history, int16_t first, int16_t last,
                                        std::initializer_list<int32_t> topics) {
    Refresh(history, first, last);
    for (const TopicHours& known : topicHours_)
        if (std::equal(known.topics.begin(), known.topics.end(), topics.begin(), topics.end())) return known.hours;
    double hoursMet = 0;
    // Counted wide: a 16-bit day would never pass day 32767.
    for (int32_t day = first; day <= last; ++day) {
        for (int32_t topic : topics) {
            double hours = 0;
            int32_t feedback = 0;
            if (history.MetOnTopic(static_cast<int16_t>(day), topic, hours, feedback)) hoursMet += hours;
        }
    }
    topicHours_.push_back({std::vector<int32_t>(topics), hoursMet});
    return hoursMet;
}

bool MeetingWindowIndex::Holds(const MeetingHistory& history, int16_t first, int16_t last) const {
    // All four must agree; an edit counted in MeetingRecordEdits, in any history, discards the
    // gathered results.
    return gathered_ && first == first_ && last == last_ && history.MembershipStamp() == historyStamp_ &&
           MeetingRecordEdits::Count() == recordEdits_;
}

void MeetingWindowIndex::Refresh(const MeetingHistory& history, int16_t first, int16_t last) {
    if (Holds(history, first, last)) return;
    Clear();
    first_ = first;
    last_ = last;
    historyStamp_ = history.MembershipStamp();
    recordEdits_ = MeetingRecordEdits::Count();
    // Days before day 0 or beyond the last week hold nothing.
    for (int32_t wideDay = std::max<int16_t>(first, 0); wideDay <= last; ++wideDay) {
        const auto day = static_cast<int16_t>(wideDay);
        const int32_t week = MeetingHistory::WeekOfDay(day);
        // Weeks only grow with the day, so the first day past the history ends the scan.
        if (week > history.Count()) break;
        for (const auto& conference : *history.Item(week)->GetConferences(MeetingHistory::WeekdayOfDay(day))) {
            std::vector<int16_t>& days = conferenceDays_[conference->ResourceName()];
            // A worker with several conferences on one day gets that day once, and days are added
            // in ascending order.
            if (days.empty() || days.back() != day) days.push_back(day);
        }
    }
    // Set only once gathering has finished.
    gathered_ = true;
}

void MeetingWindowIndex::Clear() {
    gathered_ = false;
    conferenceDays_.clear();
    topicHours_.clear();
}

}  // namespace qm
