/*
 * Answers day-based questions over the weekly records: a day number is split into week and
 * weekday, that week's record looked up and its team meeting or conferences scanned;
 * TopicFrequency sums agenda hours over recent weeks and AddNewWeek rolls the plan forward.
 */
#include "workforce/MeetingHistory.h"

namespace qm {

namespace {
constexpr int32_t DaysPerWeek = 5;
constexpr int32_t HoursPerWeek = 40;
}  // namespace

// Day 0 is week 1, weekday 1; day 7 is week 2, weekday 3.
int32_t MeetingHistory::WeekOfDay(int16_t day) { return day / DaysPerWeek + 1; }
int32_t MeetingHistory::WeekdayOfDay(int16_t day) { return day % DaysPerWeek + 1; }

bool MeetingHistory::IsMeetingScheduled(int32_t weekday, std::shared_ptr<TeamMeeting>& meeting) const {
    // With no week recorded nothing is scheduled.
    if (Count() == 0) return false;
    const auto& dayMeeting = Item(Count())->GetTeamMeeting(weekday);
    if (dayMeeting->Count() == 0) return false;
    meeting = dayMeeting;
    return true;
}

const WeeklyMeetings* MeetingHistory::WeekRecordOfDay(int16_t day) const {
    if (day < 0) return nullptr;
    const int32_t week = WeekOfDay(day);
    // A day past the current week, such as day 10 with two weeks recorded (week 3), has no record.
    if (week > Count()) return nullptr;
    return Item(week).get();
}

bool MeetingHistory::MetOnTopic(int16_t day, int32_t topic, double& hours, int32_t& feedback) const {
    hours = 0.0;
    const WeeklyMeetings* week = WeekRecordOfDay(day);
    if (!week) return false;
    bool met = false;
    for (const auto& item : *week->GetTeamMeeting(WeekdayOfDay(day))) {
        // Topic 0 matches every item.
        if (topic != 0 && item->Topic() != topic) continue;
        met = true;
        hours += item->DurationDbl();
        feedback = item->Feedback();
    }
    return met;
}

bool MeetingHistory::ConferencedOnTopic(const std::string& workerName, int16_t day, int32_t topic, double& hours,
                                        int32_t& feedback, int32_t& appropriate) const {
    hours = 0.0;
    const WeeklyMeetings* week = WeekRecordOfDay(day);
    if (!week) return false;
    bool held = false;
    for (const auto& conference : *week->GetConferences(WeekdayOfDay(day))) {
        // Both name and topic must match; topic 0 is compared like any other code.
        if (conference->ResourceName() != workerName || conference->Topic() != topic) continue;
        held = true;
        hours += conference->DurationDbl();
        feedback = conference->Feedback();
        appropriate = conference->Appropriate();
    }
    return held;
}

double MeetingHistory::TopicFrequency(int32_t topic, int16_t weeks) const {
    int32_t first = 1;
    int32_t available = Count() * HoursPerWeek;
    // With ten weeks recorded and weeks = 4, weeks 7 to 10 are read against 160 hours, so 8 hours
    // on the topic give 5 percent; fewer weeks recorded than asked uses only those recorded.
    if (Count() > weeks) {
        first = Count() - weeks + 1;
        available = weeks * HoursPerWeek;
    }
    // No weeks recorded, or a window of zero or fewer weeks, leaves no hours available.
    if (available <= 0) return 0.0;
    double sum = 0.0;
    for (int32_t week = first; week <= Count(); ++week)
        for (int32_t day = WeeklyMeetings::FirstWeekday; day <= WeeklyMeetings::LastWeekday; ++day)
            for (const auto& item : *Item(week)->GetTeamMeeting(day))
                if (item->Topic() == topic) sum += item->DurationDbl();
    return sum / available * 100.0;
}

void MeetingHistory::AddNewWeek() {
    auto week = std::make_shared<WeeklyMeetings>();
    if (Count() > 0) {
        // Copied first, then each day's non-recurring agenda and every conference list are
        // emptied; the very first week starts empty.
        week->Copy(*Item(Count()));
        for (int32_t day = WeeklyMeetings::FirstWeekday; day <= WeeklyMeetings::LastWeekday; ++day) {
            if (!week->GetTeamMeeting(day)->Recurring()) week->GetTeamMeeting(day)->Reset();
            week->GetConferences(day)->Reset();
        }
    }
    Add(std::move(week));
}

}  // namespace qm
