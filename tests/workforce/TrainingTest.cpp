#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/RuntimeError.h"
#include "tests/support/ErrorOf.h"
#include "workforce/Training.h"

namespace qm {
namespace {

using test::ErrorOf;

std::shared_ptr<TrainingClass> Course(int16_t startDay, int16_t length, bool requiresTeam = false) {
    auto course = std::make_shared<TrainingClass>();
    course->SetStartDay(startDay);
    course->SetLength(length);
    course->SetRequiresTeam(requiresTeam);
    return course;
}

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
    EXPECT_EQ(ErrorOf([&] { catalogue.Item(3); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { catalogue.Add(nullptr); }), ErrorNumber::ObjectNotSet);
}

TEST(Training, CourseRunsFromItsStartDayForItsLength) {
    auto course = Course(1, 3);
    std::vector<bool> days;
    for (int16_t day = 0; day <= 4; ++day) days.push_back(course->OccursOnDay(day));
    EXPECT_EQ(days, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_FALSE(Course(2, 0)->OccursOnDay(2));
    EXPECT_EQ(ErrorOf([] { Course(32767, 2)->OccursOnDay(0); }), ErrorNumber::Overflow);
}

TEST(Training, CoursesConflictWhenTheirDaysOverlap) {
    struct Case {
        int16_t startA, lengthA, startB, lengthB;
        bool conflict;
    };
    for (const Case& c : {Case{0, 2, 1, 2, true}, Case{0, 2, 2, 2, false}, Case{0, 0, 0, 5, false},
                          Case{0, 5, 3, 0, false}, Case{4, 1, 0, 5, true}}) {
        EXPECT_EQ(Course(c.startA, c.lengthA)->ConflictsWith(*Course(c.startB, c.lengthB)), c.conflict)
            << c.startA << "+" << c.lengthA << " vs " << c.startB << "+" << c.lengthB;
        EXPECT_EQ(Course(c.startB, c.lengthB)->ConflictsWith(*Course(c.startA, c.lengthA)), c.conflict);
    }
    auto course = Course(1, 2);
    EXPECT_TRUE(course->ConflictsWith(*course));
}

}  // namespace
}  // namespace qm
