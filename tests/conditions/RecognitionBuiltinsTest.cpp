/*
 * Checks the TEAMRECOGNIZED and INDIVIDUALRECOGNIZED triggers against a recognition history built
 * up week by week. The Recognition fixture adds weeks to the project's history and stores
 * individual rewards in them. Each test sets rewards first and then evaluates trigger texts,
 * checking each result, the calls that must fail, and which worker an ANY scan leaves bound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/conditions/WorkerRulesFixture.h"
#include "workforce/IndividualReward.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/TeamReward.h"
#include "workforce/WeeklyRecognition.h"

namespace qm {
namespace {

// The project starts in week 1; each NewWeek appends the next one.
class Recognition : public test::WorkerRules {
protected:
    // Weeks are numbered from 1; the current week is the last one added.
    WeeklyRecognition& Week(int32_t week) { return *project->RecognitionHistory()->Item(week); }
    void NewWeek() { project->RecognitionHistory()->Add(std::make_shared<WeeklyRecognition>()); }
    void Reward(int32_t week, const std::string& worker, int32_t kind) {
        auto reward = std::make_shared<IndividualReward>();
        reward->SetWorkerName(worker);
        reward->SetKind(kind);
        Week(week).IndividualRewards().Add(reward);
    }
};

using Case = test::RuleCase;

TEST_F(Recognition, TeamRecognizedLooksAtTheCurrentWeekAndTheWeeksBefore) {
    EXPECT_FALSE(Trigger("TEAMRECOGNIZED(0, 0)"));
    // Asking for kind 0 matches any team reward, so week 1's kind 7 makes the first call true.
    Week(1).TeamReward()->SetKind(7);
    EXPECT_TRUE(Trigger("TEAMRECOGNIZED(0, 0)"));
    NewWeek();
    NewWeek();
    NewWeek();
    NewWeek();  // week 5; week 2 keeps the team reward "None"
    Week(3).TeamReward()->SetKind(2);
    // Week 5 is current, so a window of n weeks covers weeks 5 - n to 5: kind 7 in week 1 needs at
    // least 4, and kind 2 in week 3 needs at least 2.
    const Case cases[] = {
        {"TEAMRECOGNIZED(0, 0)", false},
        {"TEAMRECOGNIZED(0, 1)", false},
        {"TEAMRECOGNIZED(0, 2)", true},
        {"TEAMRECOGNIZED(2, 2)", true},
        {"TEAMRECOGNIZED(7, 3)", false},
        {"TEAMRECOGNIZED(7, 4)", true},
        {"TEAMRECOGNIZED(7, 3.5)", true},   // 3.5 rounds to 4
        {"TEAMRECOGNIZED(7, 2.5)", false},  // 2.5 rounds to 2
        {"TEAMRECOGNIZED(7, 10)", false},  // reaches before week 1
    };
    ExpectResults(cases);
    // A kind or a window written as text, and a call missing its second argument, must fail.
    ExpectFailures({"TEAMRECOGNIZED('PARTY', 1)", "TEAMRECOGNIZED(1, '1')", "TEAMRECOGNIZED(1)"});
}

TEST_F(Recognition, AWindowReachingBeforeWeekOneIsFalseWhateverWasGiven) {
    AddWorker("Smith");
    Week(1).TeamReward()->SetKind(4);
    Reward(1, "Smith", 3);
    const char* const triggers[] = {"TEAMRECOGNIZED(0, 3)", "INDIVIDUALRECOGNIZED('SMITH', 0, 3)",
                                    "INDIVIDUALRECOGNIZED(ANY, 3, 3)"};
    // In weeks 1 to 3, the three weeks before the current one reach before week 1, so each trigger
    // is false even though week 1 holds matching rewards.
    for (int32_t week = 1; week <= 4; ++week) {
        if (week > 1) NewWeek();
        // From week 4 the window of three weeks before lies inside the history.
        for (const char* trigger : triggers) EXPECT_EQ(Trigger(trigger), week == 4) << trigger << " in week " << week;
    }
    EXPECT_FALSE(failed);
}

TEST_F(Recognition, IndividualRecognizedByNameFindsTheWorkersOwnRewards) {
    AddWorker("Smith", Worker::Gone);  // rewards of a worker who left still count by name
    AddWorker("Jones");
    NewWeek();
    NewWeek();  // week 3
    Reward(2, "Smith", 5);
    Reward(3, "Jones", 0);  // a reward stored with kind 0 matches any kind asked
    // With week 3 current, Smith's week 2 reward is inside a window of 1 but outside a window of
    // 0.
    const Case cases[] = {
        {"INDIVIDUALRECOGNIZED('smith', 0, 1)", true},   {"INDIVIDUALRECOGNIZED('SMITH', 5, 1)", true},
        {"INDIVIDUALRECOGNIZED('SMITH', 4, 1)", false},  {"INDIVIDUALRECOGNIZED('SMITH', 0, 0)", false},
        {"INDIVIDUALRECOGNIZED('JONES', 6, 0)", false},  {"INDIVIDUALRECOGNIZED('JONES', 0, 0)", true},
        {"INDIVIDUALRECOGNIZED('NOBODY', 0, 2)", false}, {"INDIVIDUALRECOGNIZED(ACTIVE, 1, 4)", false},
    };
    ExpectResults(cases);
    ExpectFailures({"INDIVIDUALRECOGNIZED(3, 0, 1)", "INDIVIDUALRECOGNIZED('SMITH', '0', 1)",
                    "INDIVIDUALRECOGNIZED(TRUE, 0, 1)", "INDIVIDUALRECOGNIZED(0, 1)"});
}

// The fixture's ANY scan binds the worker that Active() later reports.
TEST_F(Recognition, AnyBindsTheFirstRecognisedWorkerOnTheProjectOrTheLastOfThePool) {
    AddWorker("Arden", Worker::Gone);
    AddWorker("Bell");
    AddWorker("Cole");
    AddWorker("Dunn", Worker::InPool);
    NewWeek();
    NewWeek();
    NewWeek();              // week 4
    Reward(4, "Arden", 2);  // not on the project: not counted by the scan
    Reward(3, "Cole", 2);
    Reward(1, "Bell", 2);
    // Week 4 is current: a window of 2 covers weeks 2 to 4, so Cole (week 3) matches and Bell
    // (week 1) does not.
    EXPECT_TRUE(Trigger("INDIVIDUALRECOGNIZED(ANY, 0, 2)"));
    EXPECT_EQ(Active(), "Cole");
    // A window of 3 reaches week 1, and Bell, added before Cole, is found first.
    EXPECT_TRUE(Trigger("INDIVIDUALRECOGNIZED(ANY, 2, 3) AND INDIVIDUALRECOGNIZED(ACTIVE, 0, 3)"));
    EXPECT_EQ(Active(), "Bell");
    // When no worker matches, the binding still moves, here to Dunn.
    EXPECT_FALSE(Trigger("INDIVIDUALRECOGNIZED(ANY, 0, 0)"));
    EXPECT_EQ(Active(), "Dunn");
    // NOT inverts the result but keeps the binding the scan made.
    EXPECT_TRUE(Trigger("NOT INDIVIDUALRECOGNIZED(ANY, 0, 0)"));
    EXPECT_EQ(Active(), "Dunn");
    EXPECT_FALSE(failed);
}

}  // namespace
}  // namespace qm
