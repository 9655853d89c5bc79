/*
 * Tests storing and reading a week's recognition: StoreRecognition overwrites the week's team
 * reward and individual rewards, and StoredRecognition reads back only individual rewards whose
 * kind has a label. It also checks that the label lists line up with reward kinds.
 */
#include <gtest/gtest.h>

#include "interaction/RecognitionChoice.h"
#include "workforce/IndividualReward.h"
#include "workforce/TeamReward.h"
#include "workforce/WeeklyRecognition.h"

namespace qm {
namespace {

TEST(RecognitionChoice, StoringReplacesTheWeekAndReadingDropsRewardsWithoutALabel) {
    WeeklyRecognition week;
    StoreRecognition({5, {{"Ann", 1}, {"Bo", 0}, {"Ann", 7}, {"Cy", 8}}}, week);
    // The second store replaces the first: team kind 0 and all four rewards, kinds 0 and 8
    // included, are kept.
    StoreRecognition({0, {{"Bo", 2}, {"Ann", 0}, {"Cy", 8}, {"Ann", 7}}}, week);
    EXPECT_EQ(week.TeamReward()->Kind(), 0);
    ASSERT_EQ(week.IndividualRewards().Count(), 4);
    EXPECT_EQ(week.IndividualRewards().Item(1)->Description(), "Bo was rewarded a $500 cash bonus.");

    const RecognitionChoice shown = StoredRecognition(week);
    EXPECT_EQ(shown.teamKind, 0);
    // Reading drops Ann's kind 0 and Cy's kind 8, leaving Bo's 2 and Ann's 7.
    ASSERT_EQ(shown.individual.size(), 2u);
    EXPECT_EQ(shown.individual[0].worker, "Bo");
    EXPECT_EQ(shown.individual[1].kind, 7);
}

TEST(RecognitionChoice, LabelsFollowTheKinds) {
    ASSERT_EQ(TeamRewardLabels().size(), 8u);
    EXPECT_EQ(TeamRewardLabels()[7], "Pizza lunch");
    ASSERT_EQ(IndividualRewardLabels().size(), 7u);
    IndividualReward reward;
    reward.SetWorkerName("Ann");
    for (int32_t kind = 1; kind <= 7; ++kind) {
        reward.SetKind(kind);
        // Individual labels are indexed by kind - 1, so kinds 1 to 7 fill all seven.
        EXPECT_FALSE(reward.Description().empty()) << IndividualRewardLabels()[static_cast<size_t>(kind - 1)];
    }
    EXPECT_EQ(IndividualRewardLabels().front(), "$1000 cash");
}

}  // namespace
}  // namespace qm
