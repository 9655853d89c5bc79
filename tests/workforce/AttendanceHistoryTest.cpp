/*
 * Checks that AttendanceHistory keeps absent days and absent meetings only once a week has been
 * started, sums them over the most recent weeks, and raises a RuntimeError numbered Overflow when
 * a count passes 32767.
 */
#include <gtest/gtest.h>

#include "workforce/AttendanceHistory.h"

namespace qm {
namespace {

TEST(AttendanceHistory, NewHistoryIgnoresAbsences) {
    AttendanceHistory history;
    history.AddAbsentDay();
    history.AddAbsentMeeting();
    EXPECT_EQ(history.NumDaysAbsent(4), 0);
    EXPECT_EQ(history.NumMeetingsAbsent(4), 0);
    // Absences added before any week existed are not kept in the week just begun.
    history.AddNewWeek();
    EXPECT_EQ(history.NumDaysAbsent(4), 0);
}

TEST(AttendanceHistory, SumsTheMostRecentWeeks) {
    AttendanceHistory history;
    // The weeks hold 1, 0 and 2 absent days, oldest first, so the last week gives 2, the last two
    // give 2 and all three give 3.
    for (int days : {1, 0, 2}) {
        history.AddNewWeek();
        for (int i = 0; i < days; ++i) history.AddAbsentDay();
    }
    history.AddAbsentMeeting();
    struct Case { int16_t weeks; int16_t days; };
    // Asking for more weeks than exist sums what is there, and zero or negative weeks sum nothing.
    for (Case c : {Case{1, 2}, {2, 2}, {3, 3}, {10, 3}, {0, 0}, {-3, 0}})
        EXPECT_EQ(history.NumDaysAbsent(c.weeks), c.days) << c.weeks;
    // Days and meetings are counted apart.
    EXPECT_EQ(history.NumMeetingsAbsent(3), 1);
    EXPECT_EQ(history.NumMeetingsAbsent(0), 0);
}

TEST(AttendanceHistory, CountersOverflowAtTheSixteenBitLimit) {
    AttendanceHistory history;
    history.AddNewWeek();
    for (int i = 0; i < 32767; ++i) history.AddAbsentMeeting();
    EXPECT_EQ(history.NumMeetingsAbsent(1), 32767);
    try {
        history.AddAbsentMeeting();
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), ErrorNumber::Overflow);
    }
    history.AddNewWeek();
    history.AddAbsentMeeting();
    // Week one holds 32767 meetings and week two holds 1, so summing both passes the limit and the
    // read throws.
    EXPECT_THROW(history.NumMeetingsAbsent(2), RuntimeError);
}

}  // namespace
}  // namespace qm
