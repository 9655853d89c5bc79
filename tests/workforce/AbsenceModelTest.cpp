/*
 * Google Test cases for the absence model. They cover how morale times energy scales an absence
 * probability by band, how the number of absence outcomes rounds, the draws at certain
 * probabilities and how attendance conferences raise attendance. The Absenteeism fixture builds
 * workers through Staff, with fixed morale and energy and an open week of attendance history, then
 * runs the daily absenteeism calculation and checks the flags and the week-1 counters.
 * Random().Seed makes the draws repeatable, which the last test relies on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/RandomSource.h"
#include "simulation/WorkerModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/AbsenceModel.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/ConferenceModel.h"

namespace qm {
namespace {

TEST(AbsenceDraw, MoraleTimesEnergyScalesTheProbabilityByBand) {
    struct Case {
        double probability, morale, energy, expected;
    };
    const std::vector<Case> cases = {
        {0.8, 1.0, 0.75, 0.88},   // 0.75 falls in the top band
        {0.8, 1.0, 0.74, 0.84},
        {0.8, 0.5, 1.0, 0.84},    // 0.5 in the second
        {0.8, 0.5, 0.98, 0.72},
        {0.8, 0.25, 1.0, 0.72},   // 0.25 in the third
        {0.8, 0.2, 1.0, 0.64},
        {0.96, 1.0, 0.8, 1.0},    // 1.056 held at 1
        {-0.5, 1.0, 1.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DrawProbability(c.probability, c.morale, c.energy), c.expected, 1e-12)
            << c.probability << " at " << c.morale << " x " << c.energy;
}

// The outcomes are (1 - p) × 100, rounded half to even: 0.875 gives 12.5 and rounds to 12, and
// 0.865 gives 13.5 and rounds to 14.
TEST(AbsenceDraw, OutcomesOfAbsenceRoundHalfToEven) {
    EXPECT_EQ(AbsenceOutcomes(1.0), 0);
    EXPECT_EQ(AbsenceOutcomes(0.0), 100);
    EXPECT_EQ(AbsenceOutcomes(0.875), 12);
    EXPECT_EQ(AbsenceOutcomes(0.865), 14);
}

// With probability 1 no draw gives absence, and with 0 every draw does, across 200 seeded draws.
TEST(AbsenceDraw, CertainProbabilitiesNeverAndAlwaysGiveAbsence) {
    Random().Seed(12345);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(DrawAbsence(1.0, 1.0, 1.0));
        EXPECT_TRUE(DrawAbsence(0.0, 1.0, 1.0));
    }
}

// The factor is 1 plus a tenth of the second argument, held at 1.1 at most: 0.5 gives 0.84, 3
// gives 0.88 rather than 1.04, and -2 gives 0.64. The result is held at 1, so 0.95 × 1.1 gives
// exactly 1.
TEST(AttendanceProbability, AttendanceConferencesRaiseItByATenthAtMost) {
    EXPECT_NEAR(AttendanceProbability(0.8, 0), 0.8, 1e-12);
    EXPECT_NEAR(AttendanceProbability(0.8, 0.5), 0.84, 1e-12);
    EXPECT_NEAR(AttendanceProbability(0.8, 3), 0.88, 1e-12);
    EXPECT_NEAR(AttendanceProbability(0.8, -2), 0.64, 1e-12);
    EXPECT_EQ(AttendanceProbability(0.95, 1), 1.0);
}

class Absenteeism : public test::ModelFixture {
protected:
    // Morale 1 and energy 0.6 are fixed for every worker. AddNewWeek opens a week so the week-1
    // counters read below exist.
    Worker& Staff(const std::string& name, double attendance, double meetings) {
        Worker& worker = AddWorker(name);
        worker.SetMorale(1.0);
        worker.SetEnergy(0.6);
        worker.SetAttendanceProbability(attendance);
        worker.SetMtgAttendanceProbability(meetings);
        worker.AttendanceHistory().AddNewWeek();
        return worker;
    }
};

TEST_F(Absenteeism, ADaysAbsenceIsNotAlsoAMissedMeeting) {
    struct Case {
        double attendance, meetings;
        bool absent, absentMtg;
        int16_t daysAbsent, meetingsMissed;
    };
    // An absent worker has the meeting flag set but no missed meeting counted. A drawn meeting
    // absence on a day with no meeting counts nothing either.
    const std::vector<Case> cases = {
        {0.0, 1.0, true, true, 1, 0},
        {1.0, 0.0, false, true, 0, 0},  // drawn, but no meeting is held today
        {1.0, 1.0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Worker& worker = Staff("Worker " + std::to_string(c.attendance) + std::to_string(c.meetings), c.attendance, c.meetings);
        // Yesterday's flags do not carry over.
        worker.SetIsAbsent(!c.absent);
        worker.SetIsAbsentMtg(!c.absentMtg);
        WrkMdl_CalcAbsenteeism(worker);
        EXPECT_EQ(worker.IsAbsent(), c.absent);
        EXPECT_EQ(worker.IsAbsentMtg(), c.absentMtg);
        EXPECT_EQ(worker.AttendanceHistory().NumDaysAbsent(1), c.daysAbsent);
        EXPECT_EQ(worker.AttendanceHistory().NumMeetingsAbsent(1), c.meetingsMissed);
    }
}

TEST_F(Absenteeism, AMeetingIsMissedOnlyOnADayThatHasOne) {
    Worker& worker = Staff("Ellis", 1.0, 0.0);
    // Only the day that holds the meeting adds to the missed-meeting count, so five drawn absences
    // count once.
    Meet(1, 3, 1.0);  // Tuesday of week 1
    for (int16_t day = 0; day < 5; ++day) {
        SetToday(day);
        WrkMdl_CalcAbsenteeism(worker);
        EXPECT_TRUE(worker.IsAbsentMtg()) << day;  // the draw is made every day
    }
    EXPECT_EQ(worker.AttendanceHistory().NumMeetingsAbsent(1), 1);
    EXPECT_EQ(worker.AttendanceHistory().NumDaysAbsent(1), 0);
}

TEST_F(Absenteeism, AttendanceConferencesRaiseBothProbabilities) {
    Worker& worker = Staff("Ellis", 0.8, 0.5);
    // A praising attendance conference scales both probabilities by 1.1: 0.8 becomes 0.88 and 0.5
    // becomes 0.55.
    Confer("Ellis", 0, TopicAttendance, FeedbackPraise, VerdictFitting);
    EXPECT_NEAR(WrkMdl_AttendanceProbability(worker), 0.88, 1e-12);
    EXPECT_NEAR(WrkMdl_MtgAttendanceProbability(worker), 0.55, 1e-12);
}

TEST_F(Absenteeism, ASeededRunMissesTheSameDaysEveryTime) {
    std::vector<Worker*> roster;
    const double attendance[] = {0.95, 0.8, 0.6, 0.9};
    for (int i = 0; i < 4; ++i) roster.push_back(&Staff("Worker " + std::to_string(i), attendance[i], 0.9));
    // Four weeks drawn day by day, worker by worker: the days each worker misses.
    const auto daysAbsent = [&](uint32_t seed) {
        Random().Seed(seed);
        std::vector<std::vector<int16_t>> absent(roster.size());
        for (int16_t day = 0; day < 20; ++day) {
            SetToday(day);
            for (size_t i = 0; i < roster.size(); ++i) {
                WrkMdl_CalcAbsenteeism(*roster[i]);
                if (roster[i]->IsAbsent()) absent[i].push_back(day);
            }
        }
        return absent;
    };
    // The same seed must repeat the absent days exactly, and another seed must change them. The
    // total over 80 worker-days must lie strictly between 0 and 80, so the draws are neither all
    // present nor all absent.
    const auto first = daysAbsent(4242);
    EXPECT_EQ(daysAbsent(4242), first);
    EXPECT_NE(daysAbsent(777), first);
    size_t total = 0;
    for (const auto& days : first) total += days.size();
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 80u);
}

}  // namespace
}  // namespace qm
