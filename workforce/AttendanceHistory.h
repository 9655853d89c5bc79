#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Persistent.h"

namespace qm {

// One worker's absences, week by week: days absent and team meetings missed, one counter of each
// per week, the last being the current week. Counts and sums are 16-bit and raise overflow.
class AttendanceHistory final : public Persistent {
public:
    using WeekCounts = Collection<std::shared_ptr<IntObject>>;

    // Add one to the current week's counter; ignored while no week is open.
    void AddAbsentDay() { AddOne(daysAbsent_); }
    void AddAbsentMeeting() { AddOne(meetingsMissed_); }

    // Sums over the `weeks` most recent weeks, the current one included (all weeks when fewer
    // are recorded, 0 for weeks of 0 or less).
    int16_t NumDaysAbsent(int16_t weeks) const { return SumOfLast(daysAbsent_, weeks); }
    int16_t NumMeetingsAbsent(int16_t weeks) const { return SumOfLast(meetingsMissed_, weeks); }

    // Opens a new current week with both counters at 0.
    void AddNewWeek();

    std::string ClassName() const override { return "AttendanceHistory"; }
    // The days-absent list, then the meetings-missed list.
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    static void AddOne(WeekCounts& counts);
    static int16_t SumOfLast(const WeekCounts& counts, int16_t weeks);

    WeekCounts daysAbsent_;
    WeekCounts meetingsMissed_;
};

}  // namespace qm
