/*
 * Tests a task's skill requirements. Each TaskSkill holds an effort, an earned value capped at
 * that effort when written, and a planned staffing. A TaskSkillSet sums these, credits earned
 * value to the first member of a skill, lists the members still open, picks the most effective
 * skill for a rating function, and keeps its members in order through a record round trip.
 */
#include <gtest/gtest.h>

#include <map>

#include "project/TaskSkillSet.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

// Every requirement belongs to task "4". Effort is set before the earned value, so the cap is
// applied against the given effort.
std::shared_ptr<TaskSkill> Requirement(int16_t skillId, double effort, double earned = 0, double staffing = 1) {
    auto skill = std::make_shared<TaskSkill>();
    skill->SetTaskId("4");
    skill->SetSkillId(skillId);
    skill->SetEffort(effort);
    skill->SetEarnedValue(earned);
    skill->SetPlannedStaffing(staffing);
    return skill;
}

TEST(TaskSkill, EarnedValueIsCappedAtTheEffortWhenWritten) {
    TaskSkill skill;
    skill.SetEffort(80);
    skill.SetEarnedValue(90);
    EXPECT_EQ(skill.EarnedValue(), 80);
    skill.SetEarnedValue(79.5);
    EXPECT_EQ(skill.EarnedValue(), 79.5);
    // Lowering the effort afterwards leaves the earned value alone.
    skill.SetEffort(10);
    EXPECT_EQ(skill.EarnedValue(), 79.5);
}

TEST(TaskSkillSet, SumsCreditsAndListsTheOpenSkills) {
    TaskSkillSet set;
    EXPECT_EQ(set.Effort(), 0);
    EXPECT_EQ(set.EarnedValue(), 0);
    EXPECT_EQ(set.PlannedStaffing(), 0);

    // Effort sums to 80 + 40 + 16 = 136, and staffing to 2 + 0.5 + 1 = 3.5.
    set.Add(Requirement(2, 80, 78, 2));
    set.Add(Requirement(5, 40, 10, 0.5));
    set.Add(Requirement(2, 16, 0, 1));
    EXPECT_EQ(set.Effort(), 136);
    EXPECT_EQ(set.PlannedStaffing(), 3.5);

    set.AccumulateEarnedValue(2, 3);  // the first member with skill 2 only, capped
    // 78 + 3 is capped at 80, and the second member with skill 2 stays at 0.
    EXPECT_EQ(set.Item(1)->EarnedValue(), 80);
    EXPECT_EQ(set.Item(3)->EarnedValue(), 0);
    set.AccumulateEarnedValue(9, 3);  // no such skill
    // Earned value is 80 + 10 + 0 = 90; the credit to skill 9 changed nothing.
    EXPECT_EQ(set.EarnedValue(), 90);

    // Open members are those that have earned less than their effort: member 2 (10 of 40) and
    // member 3 (0 of 16). Member 1 is done.
    TaskSkillList remaining = set.RemainingSkills();
    ASSERT_EQ(remaining.Count(), 2);
    EXPECT_EQ(remaining.Item(1), set.Item(2));  // the same objects, in order
    EXPECT_EQ(remaining.Item(2), set.Item(3));

    TaskSkillSet zeroEffort;
    // With effort 0 and nothing earned, the member already counts as finished.
    zeroEffort.Add(Requirement(1, 0));
    EXPECT_EQ(zeroEffort.RemainingSkills().Count(), 0);

    // Remove takes a 1-based position; two members are left, so position 3 is out of range.
    set.Remove(1);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(test::ErrorOf([&] { set.Item(3); }), ErrorNumber::SubscriptOutOfRange);
}

// Skills 3 and 7 are rated per case. The best rating is returned and its skill written to skillId,
// and a tie goes to the later skill. Skills with all their effort earned are skipped when only
// open ones are asked for. A negative rating never wins, which leaves 0 returned and skillId at
// -1.
TEST(TaskSkillSet, EffectivenessPicksTheBestSkillLaterOnTies) {
    struct Case {
        const char* what;
        float first, second;
        double earnedFirst, earnedSecond;
        bool onlyOpen;
        double best;
        int16_t chosen;
    };
    const Case cases[] = {
        {"tie goes to the later skill", 0.5f, 0.5f, 0, 0, true, 0.5, 7},
        {"the stronger first skill", 0.75f, 0.5f, 0, 0, true, 0.75, 3},
        {"every skill done, open only", 0.9f, 0.8f, 10, 10, true, 0, -1},
        {"done skills count when asked", 0.9f, 0.8f, 10, 10, false, 0.9f, 3},
        {"a negative value is never chosen", -0.5f, -0.25f, 0, 0, true, 0, -1},
    };
    for (const Case& c : cases) {
        TaskSkillSet set;
        set.Add(Requirement(3, 10, c.earnedFirst));
        set.Add(Requirement(7, 10, c.earnedSecond));
        std::map<int16_t, float> rating{{3, c.first}, {7, c.second}};
        int16_t skillId = -1;
        double best = set.Effectiveness([&](int16_t id) { return rating.at(id); }, skillId, c.onlyOpen);
        EXPECT_DOUBLE_EQ(best, c.best) << c.what;
        EXPECT_EQ(skillId, c.chosen) << c.what;
    }
}

// The copy keeps the member order and each member's task Id, skill, effort, earned value and
// staffing.
TEST(TaskSkillSet, RecordKeepsMembersInOrderWithTheirValues) {
    TaskSkillSet set;
    set.Add(Requirement(2, 80, 80, 2));
    set.Add(Requirement(5, 40, 12.25, 0.5));
    TaskSkillSet copy = test::RoundTrip(set);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Item(2)->TaskId(), "4");
    EXPECT_EQ(copy.Item(2)->SkillId(), 5);
    EXPECT_EQ(copy.Item(2)->Effort(), 40);
    EXPECT_EQ(copy.Item(2)->EarnedValue(), 12.25);
    EXPECT_EQ(copy.Item(2)->PlannedStaffing(), 0.5);
}

}  // namespace
}  // namespace qm
