/*
 * Keeps two lists of weekly counters, indexed from 1, with the current week last. The adders touch
 * only that last item, the sums walk back from it, and AddNewWeek opens the next week in both
 * lists.
 */
#include "workforce/AttendanceHistory.h"

#include "runtime/Archive.h"
#include "runtime/Numeric.h"

namespace qm {

void AttendanceHistory::AddOne(WeekCounts& counts) {
    if (counts.Count() == 0) return;
    IntObject& current = *counts.Item(counts.Count());
    current.SetValue(AddInt16(current.Value(), 1));
}

int16_t AttendanceHistory::SumOfLast(const WeekCounts& counts, int16_t weeks) {
    // With 5 weeks recorded, asking for 2 starts at week 4. Asking for 0 starts at 6, so the loop
    // is empty and the sum is 0. Asking for more weeks than are recorded starts at 1.
    int32_t first = weeks <= counts.Count() ? counts.Count() - weeks + 1 : 1;
    int16_t total = 0;
    for (int32_t week = first; week <= counts.Count(); ++week) total = AddInt16(total, counts.Item(week)->Value());
    return total;
}

void AttendanceHistory::AddNewWeek() {
    daysAbsent_.Add(std::make_shared<IntObject>());
    meetingsMissed_.Add(std::make_shared<IntObject>());
}

void AttendanceHistory::WriteProperties(Archive& archive) const {
    archive.WriteObject(daysAbsent_);
    archive.WriteObject(meetingsMissed_);
}

void AttendanceHistory::ReadProperties(Archive& archive, float) {
    // Clearing first makes the read lists replace the current weeks rather than add to them.
    daysAbsent_.Clear();
    archive.ReadObject(daysAbsent_);
    meetingsMissed_.Clear();
    archive.ReadObject(meetingsMissed_);
}

}  // namespace qm
