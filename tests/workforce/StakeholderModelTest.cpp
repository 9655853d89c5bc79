/*
 * Checks how a customer's mutual trust and scope-change awareness are recomputed from the contact
 * history. The fixture starts both values at 0.6. Each test sets the current day, puts contacts
 * into the weeks before it, and reads either the model or the raw contact score. The expected
 * values show a rise to 0.75 (0.6 × 1.25) when contacts score high enough and a fall to 0.45 (0.6
 * × 0.75) otherwise, and a contact's weight depends on how many weeks back it lies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "project/Stakeholders.h"
#include "simulation/ProjectModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderModel.h"

namespace qm {
namespace {

class StakeholderAttitudes : public test::ModelFixture {
protected:
    // A contact of the kind with the customer, `weeksBack` weeks before the current one.
    void Contact(int32_t kind, int32_t weeksBack, bool occurred = true) {
        auto interaction = std::make_shared<StakeholderInteraction>();
        interaction->SetStakeholder(Stakeholders::Customer);
        interaction->SetInteraction(kind);
        interaction->SetOccurred(occurred);
        // The history is read through a const reference, yet the week it returns can still take a
        // contact. A weeksBack of 0 is the last week.
        const StakeholderHistory& history = *project_->StakeholderHistory();
        history.Item(history.Count() - weeksBack)->Add(interaction);
    }
    double Trust() { return PrjMdl_StakeholderMutualTrust(*project_, Stakeholders::Customer); }
    double Awareness() { return PrjMdl_StakeholderScopeChangeAwareness(*project_, Stakeholders::Customer); }

    StakeholderAttitudes() {
        project_->Stakeholders()->SetMutualTrust(Stakeholders::Customer, 0.6);
        project_->Stakeholders()->SetScopeChangeAwareness(Stakeholders::Customer, 0.6);
    }
};

TEST_F(StakeholderAttitudes, TheFirstThreeWeeksAlwaysRaiseByAQuarter) {
    // Days 0, 7 and 14 all lie in the first three weeks, where trust rises without any contact.
    // Below, 0.9 × 1.25 is capped at 1, and 0 stays 0.
    for (int16_t day : {0, 7, 14}) {
        SetToday(day);
        EXPECT_NEAR(Trust(), 0.75, 1e-12) << "day " << day;
    }
    project_->Stakeholders()->SetMutualTrust(Stakeholders::Customer, 0.9);
    EXPECT_EQ(Trust(), 1.0);
    project_->Stakeholders()->SetMutualTrust(Stakeholders::Customer, 0);
    EXPECT_EQ(Trust(), 0);
}

TEST_F(StakeholderAttitudes, LaterTheRecentContactDecides) {
    SetToday(15);  // week 4
    EXPECT_NEAR(Trust(), 0.45, 1e-12);
    Contact(2, 3);  // a status report three weeks back: 5/8
    EXPECT_NEAR(StakeholderContactScore(*project_->StakeholderHistory(), 1, TrustInteractions), 0.625, 1e-12);
    // A score of 0.625 alone does not raise trust, but adding the meeting's 0.75 gives 1.375,
    // which does.
    EXPECT_NEAR(Trust(), 0.45, 1e-12);
    Contact(1, 3, false);  // planned, never held
    Contact(1, 2);         // a meeting two weeks back: 6/8 more
    EXPECT_NEAR(Trust(), 0.75, 1e-12);
}

TEST_F(StakeholderAttitudes, EachKindCountsOncePerWeekWithItsWeight) {
    SetToday(50);  // eleven weeks; only the last eight are scored
    Contact(1, 0);
    Contact(1, 0);
    Contact(3, 0);
    Contact(4, 8);
    const StakeholderHistory& history = *project_->StakeholderHistory();
    // The two meetings this week count once, at weight 1, plus the visit's 1. Training eight weeks
    // back lies outside the scored weeks and adds nothing to either score.
    EXPECT_NEAR(StakeholderContactScore(history, 1, TrustInteractions), 2, 1e-12);
    EXPECT_NEAR(StakeholderContactScore(history, 1, AwarenessInteractions), 2, 1e-12);
    Contact(4, 1);  // education in the week before: 3 × 7/8
    EXPECT_NEAR(StakeholderContactScore(history, 1, AwarenessInteractions), 2 + 2.625, 1e-12);
    // Every contact here is for the customer, so stakeholder 2 scores zero.
    EXPECT_NEAR(StakeholderContactScore(history, 2, AwarenessInteractions), 0, 1e-12);
}

TEST_F(StakeholderAttitudes, AwarenessCountsNoStatusReports) {
    SetToday(20);
    Contact(2, 0);
    // A status report this week scores for trust, which rises, but not for awareness, which falls.
    EXPECT_NEAR(Awareness(), 0.45, 1e-12);
    EXPECT_NEAR(Trust(), 0.75, 1e-12);
    Contact(4, 1);
    EXPECT_NEAR(Awareness(), 0.75, 1e-12);
}

TEST_F(StakeholderAttitudes, AShortHistoryScoresOnlyItsWeeks) {
    SetToday(5);
    Contact(1, 1);
    // Weights go by weeks back even when fewer than eight weeks exist, so a contact one week back
    // scores 7/8.
    EXPECT_NEAR(StakeholderContactScore(*project_->StakeholderHistory(), 1, TrustInteractions), 0.875, 1e-12);
}

}  // namespace
}  // namespace qm
