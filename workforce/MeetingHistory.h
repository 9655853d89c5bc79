#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"
#include "workforce/MeetingWindowIndex.h"
#include "workforce/WeeklyMeetings.h"

namespace qm {

// Every simulated week's team meetings and conferences, one WeeklyMeetings per week from
// week 1; the last entry is the current week. The look-ups address a day by its absolute
// working-day number d: week d \ 5 + 1, weekday d Mod 5 + 1.
class MeetingHistory final : public Persistent, public ObjectList<WeeklyMeetings> {
public:
    // True, with that meeting in `meeting`, when the current week's meeting of the weekday has
    // an agenda; `meeting` is left alone otherwise. Recurring plays no part.
    bool IsMeetingScheduled(int32_t weekday, std::shared_ptr<TeamMeeting>& meeting) const;

    // Whether the day's team meeting had an item on the topic (0: any topic). `hours` becomes
    // the hours of all matching items (0 when none), `feedback` that of the last matching item
    // and is left alone when none matches.
    bool MetOnTopic(int16_t day, int32_t topic, double& hours, int32_t& feedback) const;

    // Whether the day held a conference on the topic (0 is "Productivity", not a wildcard)
    // with the worker of that name (exact comparison). `hours` sums the matching conferences;
    // `feedback` and `appropriate` come from the last one and are left alone when none matches.
    bool ConferencedOnTopic(const std::string& workerName, int16_t day, int32_t topic, double& hours,
                            int32_t& feedback, int32_t& appropriate) const;

    // The days from first to last, in order, holding a conference with the worker of that name
    // (exact comparison): the only days on which ConferencedOnTopic can answer true for the worker.
    const std::vector<int16_t>& ConferenceDays(const std::string& workerName, int16_t first, int16_t last) const {
        return window_.ConferenceDays(*this, first, last, workerName);
    }
    // The sum of MetOnTopic's hours over the days from first to last and, within each day, over
    // the topics in the order given.
    double MeetingHours(int16_t first, int16_t last, std::initializer_list<int32_t> topics) const {
        return window_.MeetingHours(*this, first, last, topics);
    }

    // Percent of the available meeting hours (40 a week) of the last `weeks` weeks spent on
    // agenda items of the topic; 0 when no hours are available.
    double TopicFrequency(int32_t topic, int16_t weeks) const;

    // Appends the next week: a copy of the last week in which only recurring team meetings
    // keep their agenda and every day's conferences are emptied.
    void AddNewWeek();

    std::string ClassName() const override { return "MeetingHistory"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }

    // The week number and weekday (1 to 5) of a day from 0.
    static int32_t WeekOfDay(int16_t day);
    static int32_t WeekdayOfDay(int16_t day);

private:
    // The week record holding the day, or null when the day lies outside the history.
    const WeeklyMeetings* WeekRecordOfDay(int16_t day) const;

    // What the daily models read of their window, gathered again whenever the records change.
    mutable MeetingWindowIndex window_;
};

}  // namespace qm
