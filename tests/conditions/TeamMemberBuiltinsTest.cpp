/*
 * Tests the functions that choose a team member and bind that worker as the rule's active entity.
 * They choose by skill, at random, leaving a named worker out, or by task; they also take the
 * worker of a fired rule, and check whether two workers share a task. Workers go into the
 * fixture's pool in order, each with a status and task slots. Each test evaluates trigger text and
 * checks the result, the bound name and the failure flag. Where several workers qualify, the order
 * of the AddWorker calls decides which one is bound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/RandomSource.h"
#include "tests/conditions/WorkerRulesFixture.h"
#include "tests/support/ProjectStates.h"

namespace qm {
namespace {

class TeamMembers : public test::WorkerRules {
protected:
    // Sets the id held by the worker's skill object. Workers left alone answer to skill 2 in these
    // tests.
    void SetSkill(Worker& worker, int16_t skillId) { worker.Skill()->SetSkillId(skillId); }
};

TEST_F(TeamMembers, TeamMemberChoosesAWorkerOnTheProjectBySkill) {
    AddWorker("Arden", Worker::InPool);
    SetSkill(AddWorker("Bell", Worker::Requested), 3);
    AddWorker("Cole");
    SetSkill(AddWorker("Dunn"), 3);
    SetSkill(AddWorker("Eder"), 3);
    // Skill 3 is held by a requested worker and by two workers on the project. The first of those
    // two in the pool is bound.
    EXPECT_TRUE(Trigger("TEAMMEMBER(3)"));
    EXPECT_EQ(Active(), "Dunn");
    EXPECT_TRUE(Trigger("TEAMMEMBER(2) AND MORALE(ACTIVE) = 0"));
    EXPECT_EQ(Active(), "Cole");
    // a skill nobody on the project holds chooses nobody
    EXPECT_FALSE(Trigger("TEAMMEMBER(1)"));
    EXPECT_EQ(Active(), "");
    // A skill of 2.5 does not match the skill 2 that workers hold. The result is false, and the
    // rule does not fail.
    EXPECT_FALSE(Trigger("TEAMMEMBER(2.5)"));
    EXPECT_FALSE(failed);
    // The skill must be a number, so text or ACTIVE fails the rule.
    ExpectFailures({"TEAMMEMBER('3')", "TEAMMEMBER(ACTIVE)"});
}

TEST_F(TeamMembers, TeamMemberWithAnyDrawsAmongTheWorkersOnTheProject) {
    AddWorker("Arden", Worker::InPool);
    // The only worker is in the pool, so there is no one to draw.
    EXPECT_FALSE(Trigger("TEAMMEMBER(ANY)"));
    EXPECT_EQ(Active(), "");
    AddWorker("Bell");
    // Seeding the random source makes the draws repeatable.
    Random().Seed(7);
    EXPECT_TRUE(Trigger("TEAMMEMBER(ANY)"));
    EXPECT_EQ(Active(), "Bell");
    AddWorker("Cole", Worker::LeavesIn1Week);
    AddWorker("Dunn");
    std::set<std::string> chosen;
    // Sixty draws among three candidates reach each of them. The worker who leaves next week
    // counts as on the project; the pooled worker is never drawn.
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(Trigger("TEAMMEMBER(ANY)"));
        chosen.insert(Active());
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"Bell", "Cole", "Dunn"}));
}

TEST_F(TeamMembers, TeamMemberExtLeavesTheGivenWorkerOut) {
    AddWorker("Arden");
    // Leaving out the only worker on the project leaves no one. The name is compared without
    // regard to case.
    EXPECT_FALSE(Trigger("TEAMMEMBEREXT(ANY, 'ARDEN')"));
    EXPECT_EQ(Active(), "");
    AddWorker("Bell");
    EXPECT_TRUE(Trigger("TEAMMEMBEREXT(ANY, 'arden')"));
    EXPECT_EQ(Active(), "Bell");
    // ACTIVE: the chosen worker takes the place of the active one
    EXPECT_TRUE(Trigger("TEAMMEMBER(2) AND TEAMMEMBEREXT(2, ACTIVE)"));
    // TEAMMEMBER binds the first skill-2 worker, then the exclusion skips that worker and binds
    // the next one.
    EXPECT_EQ(Active(), "Bell");
    EXPECT_FALSE(failed);
    // an unknown worker: false, and the selector is not looked at
    EXPECT_FALSE(Trigger("TEAMMEMBEREXT('2', 'NOBODY')"));
    EXPECT_FALSE(failed);
    // With a known worker, the selector is checked and text fails. The excluded worker must be
    // given as text or ACTIVE, so ANY or a number fails.
    ExpectFailures({"TEAMMEMBEREXT('2', 'ARDEN')", "TEAMMEMBEREXT(2, ANY)", "TEAMMEMBEREXT(2, 5)"});
}

TEST_F(TeamMembers, TaskMemberCountsOnlyTheFirstActiveSlot) {
    AddWorker("Arden", Worker::OnProject, {"1", "2"});  // works task 1
    AddWorker("Bell", Worker::OnProject, {"4", "2"});   // task 4 is complete: works task 2
    AddWorker("Cole", Worker::Requested, {"2"});
    // Only each worker's first slot whose task is not complete counts. Task 2 is therefore current
    // for the second worker but not for the first.
    EXPECT_TRUE(Trigger("TASKMEMBER(2, ANY)"));
    EXPECT_EQ(Active(), "Bell");
    EXPECT_TRUE(Trigger("TASKMEMBER(1, 2)"));
    EXPECT_EQ(Active(), "Arden");
    EXPECT_FALSE(Trigger("TASKMEMBER(3, ANY)"));
    EXPECT_FALSE(Trigger("TASKMEMBER(1, 3)"));  // no member holds skill 3
    // of two members with the skill, the first in the pool
    AddWorker("Dunn", Worker::OnProject, {"2"});
    EXPECT_TRUE(Trigger("TASKMEMBER(2, 2)"));
    EXPECT_EQ(Active(), "Bell");
    EXPECT_FALSE(failed);
    ExpectFailures({"TASKMEMBER('1', ANY)", "TASKMEMBER(1, 'ANY')", "TASKMEMBER(1)"});
}

TEST_F(TeamMembers, ActiveEntityTakesOverTheWorkerOfAFiredRule) {
    EXPECT_FALSE(Trigger("ACTIVEENTITY(12)"));  // a project without rules has fired none
    EXPECT_FALSE(failed);
    // The scenario's rules give the project its list of fired rules.
    SqliteScenarioDatabase database(test::FixtureDatabasePath());
    const auto loaded = test::LoadedFixtureProject(database);
    // The rule now reads the loaded project, so that object must outlive the triggers below.
    rule.SetProject(loaded.get());
    for (const auto& [id, active] : {std::pair{12, "Smith"}, std::pair{13, ""}}) {
        auto fired = std::make_shared<Condition>();
        fired->SetId(id);
        fired->SetActiveEntity(active);
        // Adds fired conditions 12 and 13 by id, each with its recorded active worker.
        loaded->FiredConditions()->Add(fired);
    }
    const struct {
        const char* trigger;
        bool result;
        const char* active;
    } cases[] = {
        {"ACTIVEENTITY(12)", true, "Smith"},
        {"ACTIVEENTITY(13)", false, ""},  // fired without a worker
        {"ACTIVEENTITY(14)", false, ""},  // not fired
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trigger(c.trigger), c.result) << c.trigger;
        EXPECT_EQ(Active(), c.active) << c.trigger;
        EXPECT_FALSE(failed) << c.trigger;
    }
    // A text id fails the rule instead of just giving false.
    EXPECT_FALSE(Trigger("ACTIVEENTITY('12')"));
    EXPECT_TRUE(failed);
}

TEST_F(TeamMembers, OnSameTaskNeedsTheHoursFromBoth) {
    Worker& arden = AddWorker("Arden", Worker::OnProject, {"2"});
    Worker& bell = AddWorker("Bell", Worker::OnProject, {"4", "2"});
    Worker& cole = AddWorker("Cole", Worker::OnProject, {"1"});
    // The first two workers share task 2, with 16 and 8 hours. The third is alone on task 1.
    arden.SetHoursOnTask("2", 16);
    bell.SetHoursOnTask("2", 8);
    cole.SetHoursOnTask("1", 40);
    // The hours argument is a minimum that each worker must have on the shared task. 8 passes both
    // workers, but 9 is more than the second worker's 8. A worker paired with itself passes at its
    // own 16 hours.
    const test::RuleCase cases[] = {
        {"ONSAMETASK('ARDEN', 'BELL', 8)", true},  // at least, not more than
        {"ONSAMETASK('ARDEN', 'BELL', 9)", false},  {"ONSAMETASK('ARDEN', 'COLE', 0)", false},
        {"ONSAMETASK('ARDEN', 'ARDEN', 16)", true}, {"ONSAMETASK('ARDEN', 'NOBODY', 0)", false},
    };
    ExpectResults(cases);
    ExpectFailures({"ONSAMETASK(ACTIVE, 'BELL', 1)", "ONSAMETASK('ARDEN', 'BELL', '1')", "ONSAMETASK('A', 1)"});
}

}  // namespace
}  // namespace qm
