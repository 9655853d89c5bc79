/*
 * Tests TaskDelay's completion rule and record, and the CARE role mix that tasks and group members
 * carry. Mix builds a CARE from four weights, one per role. Member is the smallest type that
 * exposes a CARE, which is enough for Match to rate a group against a task.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "project/CARE.h"
#include "project/Task.h"
#include "project/TaskDelay.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

TEST(TaskDelay, DelaysUpToAndIncludingItsLastDay) {
    TaskDelay fresh;
    // A delay with nothing set counts as complete on every tested day, including day 0.
    for (int16_t day : {0, 1, 500}) EXPECT_TRUE(fresh.IsComplete(day)) << day;

    struct Case { int16_t start, length, day; bool complete; };
    // A delay starting on day 10 for 2 days stays incomplete through day 12, including on day 9
    // before it starts, and completes on day 13. With zero length it completes on day 11.
    for (Case c : {Case{10, 2, 9, false}, {10, 2, 10, false}, {10, 2, 12, false}, {10, 2, 13, true},
                   {10, 0, 10, false}, {10, 0, 11, true}}) {
        TaskDelay delay;
        delay.SetStartDay(c.start);
        delay.SetDuration(c.length);
        EXPECT_EQ(delay.IsComplete(c.day), c.complete) << c.start << "+" << c.length << " on " << c.day;
    }

    TaskDelay late;
    late.SetStartDay(32000);
    late.SetDuration(1000);
    // Start plus duration, 33000, exceeds the int16 range, so the check raises Overflow instead of
    // wrapping.
    EXPECT_EQ(test::ErrorOf([&] { late.IsComplete(0); }), ErrorNumber::Overflow);
}

TEST(TaskDelay, RecordKeepsEveryValue) {
    TaskDelay delay;
    delay.SetStartDay(17);
    delay.SetDuration(3);
    delay.SetReason("The build server is down.");
    TaskDelay copy = test::RoundTrip(delay);
    EXPECT_EQ(copy.StartDay(), 17);
    EXPECT_EQ(copy.Duration(), 3);
    EXPECT_EQ(copy.Reason(), "The build server is down.");
}

// Roles are numbered 1 to 4, so weights[0] goes to role 1.
std::shared_ptr<CARE> Mix(std::array<double, 4> weights) {
    auto mix = std::make_shared<CARE>();
    for (int32_t role = 1; role <= 4; ++role) mix->SetComponent(role, weights[role - 1]);
    return mix;
}

// Anything with a role mix can stand in a group.
struct Member {
    std::shared_ptr<qm::CARE> mix;
    // Match reads only this accessor from each group member.
    const std::shared_ptr<qm::CARE>& CARE() const { return mix; }
};

TEST(CARE, ComponentsOutsideTheFourRolesReadZeroAndIgnoreWrites) {
    CARE mix = *Mix({0.1, 0.2, 0.3, 0.4});
    // Roles 0 and 5 lie outside the four, so these writes are dropped.
    mix.SetComponent(0, 9);
    mix.SetComponent(5, 9);
    EXPECT_EQ(mix.Component(0), 0);
    EXPECT_EQ(mix.Component(5), 0);
    // Refiner is the third role, which is why it holds 0.3.
    EXPECT_EQ(mix.Component(CARE::Refiner), 0.3);

    CARE copy = test::RoundTrip(mix);
    for (int32_t role = 1; role <= 4; ++role) EXPECT_EQ(copy.Component(role), mix.Component(role));
}

TEST(CARE, MatchRatesHowTheGroupCoversTheTasksNeighbouringRoles) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 4>> group;
        std::array<double, 4> task;
        double match;
    };
    // An empty group and a group with no roles both score 0.75. Half of every role scores 0.8125.
    // Two members that each cover one of a pair of roles score as a full match.
    const Case cases[] = {
        {"a full match", {{1, 1, 1, 1}}, {1, 1, 1, 1}, 1.0},
        {"no roles at all", {{0, 0, 0, 0}}, {1, 1, 1, 1}, 0.75},
        {"two halves make a whole", {{1, 0, 0, 0}, {0, 1, 0, 0}}, {1, 1, 0, 0}, 1.0},
        {"half of every role", {{0.5, 0.5, 0.5, 0.5}}, {1, 1, 1, 1}, 0.8125},
        {"an empty group", {}, {1, 1, 1, 1}, 0.75},
        {"a task that needs no pairing", {{0, 0, 0, 0}}, {1, 0, 1, 0}, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<Member>> group;
        for (const auto& weights : c.group) group.push_back(std::make_shared<Member>(Member{Mix(weights)}));
        Task task;
        task.SetCARE(Mix(c.task));
        EXPECT_DOUBLE_EQ(task.CARE()->Match(group, task), c.match) << c.what;
    }

    Task withoutMix;
    std::vector<std::shared_ptr<Member>> none;
    // Matching with a default CARE against a task that has no mix raises ObjectNotSet.
    EXPECT_EQ(test::ErrorOf([&] { CARE().Match(none, withoutMix); }), ErrorNumber::ObjectNotSet);
}

}  // namespace
}  // namespace qm
