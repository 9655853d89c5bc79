#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class MeetingHistory;

// What the daily models read from a window of days of one meeting history, gathered once and
// kept while the records stay as they were: the days each worker had conferences and the
// team-meeting hours on a set of topics. Every read first checks the membership of the history's
// weeks and the count of changes to meeting records, and gathers again when either has moved, so
// a meeting or conference planned at any time counts at once.
class MeetingWindowIndex {
public:
    MeetingWindowIndex() = default;
    // A copy starts empty: what the source holds describes the source's records.
    MeetingWindowIndex(const MeetingWindowIndex&) {}
    MeetingWindowIndex& operator=(const MeetingWindowIndex&) {
        Clear();
        return *this;
    }

    // The days from first to last, in order, holding a conference with the worker of that name
    // (exact comparison).
    const std::vector<int16_t>& ConferenceDays(const MeetingHistory& history, int16_t first, int16_t last,
                                               const std::string& workerName);

    // The hours of the team-meeting items on the topics from first to last, added day by day and,
    // within a day, topic by topic in the order given.
    double MeetingHours(const MeetingHistory& history, int16_t first, int16_t last, std::initializer_list<int32_t> topics);

private:
    struct TopicHours {
        std::vector<int32_t> topics;
        double hours;
    };

    void Refresh(const MeetingHistory& history, int16_t first, int16_t last);
    bool Holds(const MeetingHistory& history, int16_t first, int16_t last) const;
    void Clear();

    bool gathered_ = false;
    int16_t first_ = 0;
    int16_t last_ = 0;
    uint64_t historyStamp_ = 0;
    uint64_t recordEdits_ = 0;
    std::unordered_map<std::string, std::vector<int16_t>> conferenceDays_;
    std::vector<TopicHours> topicHours_;
};

}  // namespace qm
