/*
 * Checks the training catalogue and its courses: the position where team courses start, 1-based
 * lookup, the days a course occupies and the text listing them, and when two courses conflict. It
 * also covers loading from the fixture database and keeping the team start through a record round
 * trip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/RuntimeError.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/LoadedFrom.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"
#include "workforce/Training.h"

namespace qm {
namespace {

using test::ErrorOf;
using test::LoadedFrom;

// Builds a shared course so that catalogue lookups can be checked by pointer.
std::shared_ptr<TrainingClass> Course(int16_t startDay, int16_t length, bool requiresTeam = false) {
    auto course = std::make_shared<TrainingClass>();
    course->SetStartDay(startDay);
    course->SetLength(length);
    course->SetRequiresTeam(requiresTeam);
    return course;
}

// The start is the 1-based position of the first course added with the team flag, or -1 if there
// is none: {false, true, false, true} gives 2.
TEST(Training, TeamCoursesStartWhereTheFirstOneWasAdded) {
    struct Case {
        std::vector<bool> team;
        int16_t start;
    };
    for (const Case& c : {Case{{false, false}, -1}, Case{{false, true, false, true}, 2},
                          Case{{false, false, false, true, true}, 4}, Case{{true}, 1}}) {
        Training catalogue;
        for (bool team : c.team) catalogue.Add(Course(0, 1, team));
        EXPECT_EQ(catalogue.TeamTrainingStartId(), c.start) << c.team.size();
    }
}

TEST(Training, ClassNumbersArePositions) {
    Training catalogue;
    auto first = Course(0, 1);
    auto second = Course(2, 2);
    catalogue.Add(first);
    catalogue.Add(second);
    EXPECT_EQ(catalogue.Item(1), first);
    EXPECT_EQ(catalogue.Item(2), second);
    // Positions run from 1 to Count, so 3 is past the end of a two-course list. Adding a null
    // course raises ObjectNotSet.
    EXPECT_EQ(ErrorOf([&] { catalogue.Item(3); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { catalogue.Add(nullptr); }), ErrorNumber::ObjectNotSet);
}

// A course occupies days from its start up to, but not including, start plus length, so start 1
// with length 3 covers days 1 to 3. A zero length occupies no day, and 32767 + 2 exceeds a 16-bit
// day and raises Overflow.
TEST(Training, CourseRunsFromItsStartDayForItsLength) {
    auto course = Course(1, 3);
    std::vector<bool> days;
    for (int16_t day = 0; day <= 4; ++day) days.push_back(course->OccursOnDay(day));
    EXPECT_EQ(days, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_FALSE(Course(2, 0)->OccursOnDay(2));
    EXPECT_EQ(ErrorOf([] { Course(32767, 2)->OccursOnDay(0); }), ErrorNumber::Overflow);
}

TEST(Training, CourseTextListsTheCourseDays) {
    struct Case {
        int16_t start, length;
        std::string text;
    };
    // Day 0 is M through day 4 F, listed with commas after the name and three spaces. A day past
    // Friday adds an empty entry, and a zero length leaves only the opening parenthesis.
    for (const Case& c : {Case{1, 2, "Design   (T, W)"}, Case{0, 5, "Design   (M, T, W, Th, F)"},
                          Case{3, 1, "Design   (Th)"}, Case{4, 2, "Design   (F, )"}, Case{2, 0, "Design   ("}}) {
        auto course = Course(c.start, c.length);
        course->SetName("Design");
        EXPECT_EQ(CourseText(*course), c.text) << c.start << "+" << c.length;
    }
}

TEST(Training, CoursesConflictWhenTheirDaysOverlap) {
    struct Case {
        int16_t startA, lengthA, startB, lengthB;
        bool conflict;
    };
    // Start 4 with length 1 conflicts with days 0 to 4 because day 4 is shared. The courses 0+2
    // and 2+2 only touch, and a zero-length course conflicts with nothing.
    for (const Case& c : {Case{0, 2, 1, 2, true}, Case{0, 2, 2, 2, false}, Case{0, 0, 0, 5, false},
                          Case{0, 5, 3, 0, false}, Case{4, 1, 0, 5, true}}) {
        EXPECT_EQ(Course(c.startA, c.lengthA)->ConflictsWith(*Course(c.startB, c.lengthB)), c.conflict)
            << c.startA << "+" << c.lengthA << " vs " << c.startB << "+" << c.lengthB;
        // Checks the reverse order too, since the expected result does not depend on which course
        // asks.
        EXPECT_EQ(Course(c.startB, c.lengthB)->ConflictsWith(*Course(c.startA, c.lengthA)), c.conflict);
    }
    auto course = Course(1, 2);
    EXPECT_TRUE(course->ConflictsWith(*course));
}


TEST(Training, LoadsTheCoursesInTableOrder) {
    // The fixture table holds two courses, and the second is the team workshop, so the team start
    // is 2.
    Training catalogue = LoadedFrom<Training>(test::FixtureDatabasePath());
    ASSERT_EQ(catalogue.Count(), 2);
    EXPECT_EQ(catalogue.TeamTrainingStartId(), 2);
    const TrainingClass& analysis = *catalogue.Item(1);
    EXPECT_EQ(analysis.Id(), 101);
    EXPECT_EQ(analysis.Name(), "Structured Analysis");
    EXPECT_EQ(analysis.Length(), 2);
    EXPECT_EQ(analysis.Cost(), 800);
    EXPECT_EQ(analysis.Skill(), 1);
    EXPECT_EQ(analysis.AltSkill(), 0);
    const TrainingClass& workshop = *catalogue.Item(2);
    EXPECT_TRUE(workshop.RequiresTeam());
    EXPECT_TRUE(workshop.ProjectProcessFocused());
    EXPECT_FALSE(workshop.SoftSkillFocused());
    EXPECT_EQ(workshop.StartDay(), 3);
    EXPECT_EQ(workshop.Skill(), 0);

    // Fractional values round half to even.
    Training rounded = LoadedFrom<Training>(test::ScenarioFromSql("rounded_course",
        "INSERT INTO Training VALUES (7.5, 'Course', 2.5, 0, 799.5, 0, 0, 0, 1.5, 2.5);"));
    // Here 7.5 rounds up to 8 but 2.5 rounds down to 2, and 799.5 rounds to 800.
    EXPECT_EQ(rounded.Item(1)->Id(), 8);
    EXPECT_EQ(rounded.Item(1)->Length(), 2);
    EXPECT_EQ(rounded.Item(1)->Cost(), 800);
    EXPECT_EQ(rounded.Item(1)->Skill(), 2);
    EXPECT_EQ(rounded.Item(1)->AltSkill(), 2);

    std::string nullCost = test::ScenarioFromSql("null_cost_course",
        "INSERT INTO Training VALUES (1, 'Course', 1, 0, NULL, 0, 0, 0, NULL, NULL);");
    // A row with NULLs in its numeric columns is refused with InvalidUseOfNull.
    EXPECT_EQ(ErrorOf([&] { LoadedFrom<Training>(nullCost); }), ErrorNumber::InvalidUseOfNull);
}

TEST(Training, RecordsKeepTheStoredTeamStart) {
    Training catalogue = LoadedFrom<Training>(test::FixtureDatabasePath());
    Training copy = test::RoundTrip(catalogue);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Item(2)->Name(), "Project Process Workshop");
    EXPECT_EQ(copy.Item(2)->Cost(), 1200);
    EXPECT_EQ(copy.TeamTrainingStartId(), 2);

    // The start comes from the record, not from the courses' flags.
    Training noTeam;
    noTeam.Add(Course(0, 1, false));
    // Flagging the course after it was added leaves the stored start at -1, and the record then
    // carries that value.
    noTeam.Item(1)->SetRequiresTeam(true);
    EXPECT_EQ(test::RoundTrip(noTeam).TeamTrainingStartId(), -1);
}

}  // namespace
}  // namespace qm
