/*
 * Tests the reward records. Each team or individual reward kind maps to a sentence, a budget cost
 * and a benefit, and kinds outside the tables give an empty sentence and zero cost and benefit. A
 * week holds one team reward and a list of individual rewards. RecognitionHistory answers whether
 * a reward of a given kind was given within a number of weeks back from the latest week.
 */
#include <gtest/gtest.h>

#include <memory>

#include "workforce/RecognitionHistory.h"

namespace qm {
namespace {

// Returns a history of `weeks` empty weeks, the last of which the queries treat as the current
// week.
RecognitionHistory History(int weeks) {
    RecognitionHistory history;
    for (int i = 0; i < weeks; ++i) history.Add(std::make_shared<WeeklyRecognition>());
    return history;
}

void Reward(WeeklyRecognition& week, const char* worker, int32_t kind) {
    auto reward = std::make_shared<IndividualReward>();
    reward->SetWorkerName(worker);
    reward->SetKind(kind);
    week.IndividualRewards().Add(reward);
}

struct KindCase {
    int32_t kind;
    const char* description;
    int16_t cost;
    double benefit;
};

// Sets each kind on the same reward object in turn and checks its sentence, cost and benefit.
template <typename Reward>
void ExpectKinds(Reward& reward, std::initializer_list<KindCase> cases) {
    for (const KindCase& c : cases) {
        reward.SetKind(c.kind);
        EXPECT_EQ(reward.Description(), c.description) << c.kind;
        EXPECT_EQ(reward.BudgetCost(), c.cost) << c.kind;
        EXPECT_EQ(reward.Benefit(), c.benefit) << c.kind;
    }
}

TEST(TeamReward, KindsGiveSentenceCostAndBenefit) {
    TeamReward reward;
    // Kinds 1 to 7 have entries; 0, 8 and -1 fall outside the table.
    ExpectKinds(reward, {
        {0, "", 0, 0},
        {1, "The team was rewarded with a weekend getaway.", 1000, 0.1},
        {2, "The team was rewarded with tickets to an entertainment event.", 150, 0.05},
        {3, "The team was rewarded with a family picnic.", 100, 0.04},
        {4, "The team was rewarded with a party.", 35, 0.01},
        {5, "The team was rewarded with a recognition dinner.", 35, 0.01},
        {6, "The team was rewarded with company logo trinkets.", 25, 0.01},
        {7, "The team was rewarded with a pizza lunch.", 10, 0.005},
        {8, "", 0, 0},
        {-1, "", 0, 0},
    });
}

TEST(TeamReward, CostForALargeTeamDoesNotOverflow) {
    TeamReward getaway;
    getaway.SetKind(1);
    // 33 × 1000 = 33000 lies beyond the int16_t range that KindCase uses for a single cost, yet
    // the expected total is 33000.
    EXPECT_EQ(getaway.CostForTeam(33), 33000);
    // A team of 0, or a reward of kind 0, costs nothing.
    EXPECT_EQ(getaway.CostForTeam(0), 0);
    TeamReward none;
    EXPECT_EQ(none.CostForTeam(12), 0);
}

TEST(IndividualReward, DescriptionIsTheNameAndTheKindsSentence) {
    IndividualReward reward;
    reward.SetWorkerName("Ellis");
    // The worker's name starts each sentence; kinds 0 and 9 give nothing.
    ExpectKinds(reward, {
        {1, "Ellis was rewarded a $1000 cash bonus.", 1000, 0.1},
        {2, "Ellis was rewarded a $500 cash bonus.", 500, 0.05},
        {3, "Ellis was rewarded the VIP parking area.", 300, 0.03},
        {4, "Ellis was rewarded a $100 cash bonus.", 100, 0.01},
        {5, "Ellis was rewarded with a gift certificate for dinner for 2.", 150, 0.01},
        {6, "Ellis was rewarded with tickets to an entertainment event.", 150, 0.01},
        {7, "Ellis was rewarded with company logo trinkets.", 25, 0.01},
        {0, "", 0, 0},
        {9, "", 0, 0},
    });
}

TEST(WeeklyRecognition, NewAndResetWeeksHoldNoRewards) {
    WeeklyRecognition week;
    EXPECT_EQ(week.TeamReward()->Kind(), 0);
    EXPECT_EQ(week.TeamReward()->Description(), "");
    EXPECT_EQ(week.IndividualRewards().Count(), 0);

    auto oldTeamReward = week.TeamReward();
    oldTeamReward->SetKind(3);
    // Two rewards for the same worker in one week are both kept.
    Reward(week, "Ellis", 4);
    Reward(week, "Ellis", 4);
    EXPECT_EQ(week.IndividualRewards().Count(), 2);
    auto oldReward = week.IndividualRewards().Item(1);

    // Reset installs a new team reward and empties the list; objects fetched before keep their
    // values.
    week.Reset();
    EXPECT_EQ(week.TeamReward()->Kind(), 0);
    EXPECT_EQ(week.IndividualRewards().Count(), 0);
    EXPECT_EQ(oldTeamReward->Kind(), 3);
    EXPECT_EQ(oldReward->Description(), "Ellis was rewarded a $100 cash bonus.");
}

TEST(RecognitionHistory, TeamRecognizedOnlyWithinAWindowInsideTheHistory) {
    RecognitionHistory three = History(3);
    // Only week 1 of 3 holds a team reward, and the window counts back from week 3.
    three.Item(1)->TeamReward()->SetKind(1);
    struct Case { int32_t kind; int16_t weeks; bool recognized; };
    // With 2 weeks the window spans weeks 1 to 3 and finds the kind-1 reward, and kind 0 matches
    // it as well. With 1 week the window misses week 1. With 3 weeks it would reach week 0, so it
    // fails even with a reward inside, and so do negative counts.
    for (Case c : {Case{0, 2, true}, {1, 2, true}, {2, 2, false}, {0, 3, false}, {1, 3, false}, {1, 1, false},
                   {0, -1, false}, {0, -32768, false}}) {
        EXPECT_EQ(three.TeamRecognized(c.kind, c.weeks), c.recognized) << c.kind << " " << c.weeks;
    }

    RecognitionHistory one = History(1);
    one.Item(1)->TeamReward()->SetKind(7);
    EXPECT_TRUE(one.TeamRecognized(7, 0));
    // In a one-week history, 0 weeks means the current week alone, and 1 week reaches before it.
    EXPECT_TRUE(one.TeamRecognized(0, 0));
    EXPECT_FALSE(one.TeamRecognized(7, 1));

    RecognitionHistory none = History(2);
    // Team rewards left at kind 0 never count, and an empty history answers false.
    EXPECT_FALSE(none.TeamRecognized(0, 1));
    EXPECT_FALSE(RecognitionHistory().TeamRecognized(0, 0));
}

TEST(RecognitionHistory, IndividualRecognizedMatchesNameExactly) {
    RecognitionHistory history = History(3);
    Reward(*history.Item(2), "Ellis", 4);
    Reward(*history.Item(3), "Mara", 0);

    // Ellis's reward is in week 2, which 1 week back from week 3 reaches.
    EXPECT_TRUE(history.IndividualRecognized("Ellis", 4, 1));
    EXPECT_TRUE(history.IndividualRecognized("Ellis", 0, 1));
    EXPECT_FALSE(history.IndividualRecognized("Ellis", 3, 1));
    // Names match case-sensitively.
    EXPECT_FALSE(history.IndividualRecognized("ellis", 4, 1));
    EXPECT_FALSE(history.IndividualRecognized("Ellis", 4, 0));  // only the current week
    EXPECT_FALSE(history.IndividualRecognized("Ellis", 4, 3));  // reaches before week 1
    // A reward stored with kind 0 matches a query for any kind.
    EXPECT_TRUE(history.IndividualRecognized("Mara", 0, 0));
    // Mara's entry, stored as kind 0, does not answer a query for kind 1.
    EXPECT_FALSE(history.IndividualRecognized("Mara", 1, 0));
}

}  // namespace
}  // namespace qm
