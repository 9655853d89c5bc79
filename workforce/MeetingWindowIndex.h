#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class Conferences;
class MeetingHistory;
class TeamMeeting;
class WeeklyMeetings;

// What the daily models read from a window of days of one meeting history, gathered once and
// kept while the records in the window stay as they were: the days each worker had conferences
// and the team-meeting hours on a set of topics. Every read first checks the history's weeks,
// each day's agenda and conferences in the window and the entries' edit count, and gathers again
// when any has changed, so a meeting or conference planned at any time counts at once.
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
    // A day's records and their memberships when gathered; the week records held in weeks_ keep
    // them alive, since a week record never replaces its day objects.
    struct Day {
        const TeamMeeting* meeting;
        const Conferences* conferences;
        uint64_t meetingStamp;
        uint64_t conferencesStamp;
    };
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
    uint64_t entryEdits_ = 0;
    std::vector<std::shared_ptr<const WeeklyMeetings>> weeks_;
    std::vector<Day> days_;
    std::unordered_map<std::string, std::vector<int16_t>> conferenceDays_;
    std::vector<TopicHours> topicHours_;
};

}  // namespace qm
