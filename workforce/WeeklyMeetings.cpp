/*
 * Holds the five weekdays' meeting objects in arrays indexed by weekday. The constructor creates
 * them once, and afterwards they are only reset, copied into or read into. Each accessor checks
 * the weekday first. Write and Read walk the days in the same interleaved order, so a saved week
 * restores into the same slots.
 */
#include "workforce/WeeklyMeetings.h"

#include <string>

#include "runtime/Archive.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {
// Element 0 of the day arrays holds no day objects, so weekday 0 is refused with the others.
void CheckWeekday(int32_t weekday) {
    if (weekday < WeeklyMeetings::FirstWeekday || weekday > WeeklyMeetings::LastWeekday)
        Raise(ErrorNumber::SubscriptOutOfRange, "WeeklyMeetings",
              "Subscript out of range: there are no meetings for weekday " + std::to_string(weekday) +
                  " (weekdays run from 1 to 5).");
}
}  // namespace

// Slot 0 stays null; CheckWeekday keeps it from being handed out.
WeeklyMeetings::WeeklyMeetings() {
    for (int32_t day = FirstWeekday; day <= LastWeekday; ++day) {
        meetings_[day] = std::make_shared<TeamMeeting>();
        conferences_[day] = std::make_shared<Conferences>();
    }
}

const std::shared_ptr<TeamMeeting>& WeeklyMeetings::GetTeamMeeting(int32_t weekday) const {
    CheckWeekday(weekday);
    return meetings_[weekday];
}

const std::shared_ptr<Conferences>& WeeklyMeetings::GetConferences(int32_t weekday) const {
    CheckWeekday(weekday);
    return conferences_[weekday];
}

void WeeklyMeetings::Reset() {
    for (int32_t day = FirstWeekday; day <= LastWeekday; ++day) {
        meetings_[day]->Reset();
        conferences_[day]->Reset();
    }
}

void WeeklyMeetings::Copy(const WeeklyMeetings& source) {
    for (int32_t day = FirstWeekday; day <= LastWeekday; ++day) {
        // Copies contents into this record's own objects rather than sharing the source's, so the
        // two records stay separate.
        meetings_[day]->Copy(*source.GetTeamMeeting(day));
        conferences_[day]->Copy(*source.GetConferences(day));
    }
}

void WeeklyMeetings::WriteProperties(Archive& archive) const {
    for (int32_t day = FirstWeekday; day <= LastWeekday; ++day) {
        archive.WriteObject(*meetings_[day]);
        archive.WriteObject(*conferences_[day]);
    }
}

void WeeklyMeetings::ReadProperties(Archive& archive, float) {
    for (int32_t day = FirstWeekday; day <= LastWeekday; ++day) {
        // Reads into the existing objects, which the constructor created for every weekday.
        archive.ReadObject(*meetings_[day]);
        archive.ReadObject(*conferences_[day]);
    }
}

}  // namespace qm
