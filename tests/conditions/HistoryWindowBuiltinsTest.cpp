/*
 * Tests the worker-history built-ins AVGOTASSIGNED, NUMDAYSABSENT and NUMMEETINGSABSENT. It checks
 * how many weeks each one covers for a given count, how the count is rounded and capped, which
 * arguments fail, and how an ANY scan walks the workers. LogOvertime and LogAbsences fill a
 * worker's histories before the triggers run.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "runtime/KeyValueHolder.h"
#include "tests/conditions/WorkerRulesFixture.h"
#include "workforce/AttendanceHistory.h"

namespace qm {
namespace {

class HistoryWindows : public test::WorkerRules {
protected:
    // The last value given becomes the most recent ended week, as the averages below show.
    static void LogOvertime(Worker& worker, std::initializer_list<int16_t> weeks) {
        for (int16_t hours : weeks) {
            auto entry = std::make_shared<IntObject>();
            entry->SetValue(hours);
            worker.OvertimeHistory().Add(entry);
        }
    }
    // One week per entry, oldest first: days absent and meetings missed.
    static void LogAbsences(Worker& worker, std::initializer_list<std::pair<int, int>> weeks) {
        for (const auto& [days, meetings] : weeks) {
            worker.AttendanceHistory().AddNewWeek();
            for (int i = 0; i < days; ++i) worker.AttendanceHistory().AddAbsentDay();
            for (int i = 0; i < meetings; ++i) worker.AttendanceHistory().AddAbsentMeeting();
        }
    }
};

using Case = test::RuleCase;

TEST_F(HistoryWindows, AverageOvertimeCoversThisWeekAndTheEndedWeeksAsked) {
    Worker& smith = AddWorker("Smith");
    LogOvertime(smith, {4, 8, 10});
    smith.SetHoursOvertime(6);
    // Fresh has no ended weeks, so every count averages only the current 5 hours.
    AddWorker("Fresh").SetHoursOvertime(5);
    // With history 4, 8, 10 and 6 this week, a count of n covers this week plus the n - 1 most
    // recent ended weeks: n = 2 gives (6 + 10) / 2 = 8, and n = 3 gives (6 + 10 + 8) / 3 = 8. An
    // unknown or unbound worker gives 0.
    const Case cases[] = {
        {"AVGOTASSIGNED('SMITH', 1) = 6", true},
        {"AVGOTASSIGNED('SMITH', 3) = 8", true},
        {"AVGOTASSIGNED('SMITH', 10) = 7", true},   // all ended weeks: (6 + 4 + 8 + 10) / 4
        {"AVGOTASSIGNED('SMITH', 2.5) = 8", true},  // n rounds from 1.5 to 2
        {"AVGOTASSIGNED('SMITH', 1.5) = 6", true},  // n rounds from 0.5 to 0
        {"AVGOTASSIGNED('SMITH', 2) = 8", true},
        // less than half a week still holds the current week
        {"AVGOTASSIGNED('SMITH', 0.4) = 6", true},
        {"AVGOTASSIGNED('SMITH', 0.01) = 6", true},
        {"AVGOTASSIGNED('FRESH', 0.5) = 5", true},
        {"AVGOTASSIGNED('FRESH', 8) = 5", true},
        {"AVGOTASSIGNED('NOBODY', 3) = 0", true},
        {"AVGOTASSIGNED(ACTIVE, 3) = 0", true},
    };
    ExpectResults(cases);
}

TEST_F(HistoryWindows, AverageOvertimeStaysExactForHoursBeyondTheStaffingWindow) {
    Worker& smith = AddWorker("Smith");
    LogOvertime(smith, {32767});
    smith.SetHoursOvertime(32767);
    // The sum 32767 + 32767 is past the int16_t range, yet the average comes out as 32767 with no
    // failure.
    EXPECT_TRUE(Trigger("AVGOTASSIGNED('SMITH', 2) = 32767"));
    EXPECT_FALSE(failed);
}

TEST_F(HistoryWindows, AbsenceCountsSumTheMostRecentWeeks) {
    Worker& smith = AddWorker("Smith", Worker::InPool);
    // Smith is in the pool, not on the project, yet is still found by name. With weeks 1/0, 2/1
    // and 0/3, oldest first, two weeks sum days 0 + 2 = 2 and meetings 3 + 1 = 4. Counts of 3.5
    // and 40 both reach all three weeks, 0 + 2 + 1 = 3 days.
    LogAbsences(smith, {{1, 0}, {2, 1}, {0, 3}});
    const Case cases[] = {
        {"NUMDAYSABSENT('SMITH', 1) = 0", true},     {"NUMDAYSABSENT('SMITH', 2) = 2", true},
        {"NUMDAYSABSENT('SMITH', 2.5) = 2", true},   {"NUMDAYSABSENT('SMITH', 3.5) = 3", true},
        {"NUMDAYSABSENT('SMITH', 40) = 3", true},    {"NUMMEETINGSABSENT('SMITH', 1) = 3", true},
        {"NUMMEETINGSABSENT('SMITH', 2) = 4", true}, {"NUMMEETINGSABSENT('SMITH', 0.4) = 0", true},
        {"NUMDAYSABSENT('NOBODY', 2) = 0", true},    {"NUMMEETINGSABSENT(7, 2) = 0", true},
    };
    ExpectResults(cases);
}

TEST_F(HistoryWindows, WeeksMustBeANumberAboveZero) {
    AddWorker("Smith");
    // A count of 0 fails, while 0.4 above is accepted and sums nothing; NOT 0, a string count and
    // a missing argument fail too.
    ExpectFailures({"NUMDAYSABSENT('SMITH', 0) = 0", "NUMDAYSABSENT('SMITH', NOT 0) = 0",
                    "AVGOTASSIGNED('SMITH', '2') = 0", "NUMMEETINGSABSENT(ANY, 0) = 0", "NUMMEETINGSABSENT('SMITH')"});
}

TEST_F(HistoryWindows, ScanTriesWorkersOnTheProjectInPoolOrder) {
    LogAbsences(AddWorker("Arden"), {{1, 0}});
    LogAbsences(AddWorker("Bell", Worker::OnVacation), {{5, 5}});
    LogAbsences(AddWorker("Cole", Worker::LeavesIn2Weeks), {{3, 2}});
    LogAbsences(AddWorker("Dunn"), {{0, 0}});
    // Bell is on vacation and skipped, while Cole, who leaves in two weeks, counts as on the
    // project with 3 days. When no worker passes, the last one tried, Dunn, stays bound.
    EXPECT_TRUE(Trigger("NUMDAYSABSENT(ANY, 2) > 2"));
    EXPECT_EQ(Active(), "Cole");
    EXPECT_FALSE(Trigger("NUMDAYSABSENT(ANY, 2) > 4"));
    EXPECT_EQ(Active(), "Dunn");
    // the whole trigger: nothing follows, so the first worker on the project is bound
    EXPECT_TRUE(Trigger("NUMDAYSABSENT(ANY, 2)"));
    EXPECT_EQ(Active(), "Arden");
    // The scan binds Cole, the first with at least 2 meetings in the last week, and ACTIVE then
    // reads Cole's 3 days.
    EXPECT_TRUE(Trigger("NUMMEETINGSABSENT(ANY, 1) >= 2 AND NUMDAYSABSENT(ACTIVE, 1) = 3"));
    EXPECT_EQ(Active(), "Cole");
    EXPECT_FALSE(failed);
}

TEST_F(HistoryWindows, ScanWithNobodyOnTheProjectGivesNull) {
    LogAbsences(AddWorker("Arden", Worker::InPool), {{4, 4}});
    // Arden is only in the pool, so the scan finds nobody, binds no one and yields null, and each
    // relation with null is false.
    const Case cases[] = {
        {"NUMDAYSABSENT(ANY, 2) >= 0", false},
        {"NUMDAYSABSENT(ANY, 2) < 1", false},
        {"NOT (AVGOTASSIGNED(ANY, 2) > 100)", true},  // NOT of the null relation's false
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trigger(c.trigger), c.result) << c.trigger;
        EXPECT_FALSE(failed) << c.trigger;
        EXPECT_EQ(Active(), "") << c.trigger;
    }
}

}  // namespace
}  // namespace qm
