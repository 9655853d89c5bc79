/*
 * Tests the functions that read a worker's attributes and state inside triggers, with the worker
 * given by name, by ACTIVE, or found by scanning the project with ANY. A named or bound worker is
 * looked up without regard to case. An unknown worker gives the null token, and every relation on
 * the null token is false. A scan visits the workers on the project in pool order and binds the
 * first for whom the next step of the trigger holds. Current-task queries use a worker's first
 * slot whose task is active. Training queries compare the first attendance of a course against the
 * calendar.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/TaskSkill.h"
#include "project/TaskSkillSet.h"
#include "tests/conditions/WorkerRulesFixture.h"
#include "workforce/TrainingClass.h"

namespace qm {
namespace {

using WorkerQueries = test::WorkerRules;

using Case = test::RuleCase;

TEST_F(WorkerQueries, AttributeQueriesReadTheirMemberAndGiveNullForNobody) {
    // A resigned worker's attributes can still be read, and the status comes back as 7.
    Worker& smith = AddWorker("Smith", Worker::Resigned);
    smith.SetAttendanceProbability(0.91);
    smith.SetEnergy(0.82);
    smith.SetMorale(0.73);
    smith.SetMtgAttendanceProbability(0.64);
    smith.SetMutualTrust(0.55);
    smith.SetProjectKnowledge(0.46);
    smith.SetOvertimeTolerance(0.37);
    const Case cases[] = {
        {"ATTENDPROB('SMITH') = 0.91", true},
        {"ENERGY('smith') = 0.82", true},
        {"MORALE('Smith') = 0.73", true},
        {"MTGATTENDPROB('SMITH') = 0.64", true},
        {"MUTUALTRUST('SMITH') = 0.55", true},
        {"PROJECTKNOWLEDGE('SMITH') = 0.46", true},
        {"OTTOLERANCE('SMITH') = 0.37", true},
        {"WORKERSTATUS('SMITH') = 7", true},
        // nobody named: the null token, so every relation on it is false
        {"MORALE('NOBODY') < 0.5", false},
        {"MORALE('NOBODY') > 0.5", false},
        {"MORALE(ACTIVE) >= 0", false},
        {"ENERGY(3) = 0", false},
    };
    ExpectResults(cases);
}

TEST_F(WorkerQueries, AttributeScanBindsTheFirstWorkerForWhomTheNextStepHolds) {
    AddWorker("Arden").SetMorale(0.5);
    AddWorker("Bell", Worker::InPool).SetMorale(0.05);  // never tried: not on the project
    AddWorker("Cole").SetMorale(0.2);
    AddWorker("Dunn").SetMorale(0.1);
    // The first worker on the project fails at 0.5 and the pooled worker is skipped. The third
    // worker binds at 0.2.
    EXPECT_TRUE(Trigger("MORALE(ANY) < 0.3"));
    EXPECT_EQ(Active(), "Cole");
    // No one qualifies, so the result is false and the last worker tried stays bound.
    EXPECT_FALSE(Trigger("MORALE(ANY) < 0.01"));
    EXPECT_EQ(Active(), "Dunn");
    EXPECT_FALSE(failed);
    // the binding carries into the rest of the trigger
    EXPECT_TRUE(Trigger("MORALE(ANY) < 0.3 AND MORALE(ACTIVE) = 0.2"));
    // The first worker's on-project status reads 6, so that worker is bound.
    EXPECT_TRUE(Trigger("WORKERSTATUS(ANY) = 6"));
    EXPECT_EQ(Active(), "Arden");
}

TEST_F(WorkerQueries, ScanWithNobodyOnTheProjectBindsNobodyAndIsFalse) {
    AddWorker("Arden", Worker::Requested).SetMorale(0.9);
    // The only worker is requested, so the scan tries no one and binds no one.
    const Case cases[] = {
        {"MORALE(ANY) > 0.5", false},
        {"MORALE(ANY) < 0.5", false},
        // a scan that tries nobody leaves the null token, not the skill match's fallback of 1
        {"TASKSKILLMATCH(ANY) > 0.5", false},
        {"TIMEONCURRENTTASK(ANY) < 5", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trigger(c.trigger), c.result) << c.trigger;
        EXPECT_FALSE(failed) << c.trigger;
        EXPECT_EQ(Active(), "") << c.trigger;
    }
}

TEST_F(WorkerQueries, SkillMatchAndTimeWhenNobodyOnTheProjectQualifies) {
    AddWorker("Arden", Worker::OnProject, {"1"});
    auto requirement = std::make_shared<TaskSkill>();
    requirement->SetSkillId(1);  // 0.5 for the worker's skill 2
    project->Item("1")->Skills()->Add(requirement);
    // A match of 0.5 is not above 0.5, so the result is false and the worker tried stays bound.
    EXPECT_FALSE(Trigger("TASKSKILLMATCH(ANY) > 0.5"));
    EXPECT_EQ(Active(), "Arden");
    // No hours are set on task 1, so the time is not above 5.
    EXPECT_FALSE(Trigger("TIMEONCURRENTTASK(ANY) > 5"));
    EXPECT_FALSE(Trigger("TIMEONCURRENTTASK(ANY) < 5 AND FALSE"));
    EXPECT_FALSE(failed);
}

TEST_F(WorkerQueries, CurrentTaskIsTheFirstActiveSlot) {
    // slot 1 complete, slot 2 in progress: the current task is "2"
    Worker& smith = AddWorker("Smith", Worker::OnProject, {"4", "2", "1"});
    // Hours are set on tasks 2 and 1. Only task 2's hours are read while task 2 is current.
    smith.SetHoursOnTask("2", 12);
    smith.SetHoursOnTask("1", 30);
    AddWorker("Idle", Worker::OnProject, {"3", "4"});
    Worker& away = AddWorker("Away", Worker::InPool, {"1"});
    away.SetHoursOnTask("1", 9);
    auto skill = [](int16_t id) {
        auto requirement = std::make_shared<TaskSkill>();
        requirement->SetSkillId(id);
        return requirement;
    };
    // The workers hold skill 2: 0.5 at skill 1 and 0.6 at skill 3 by the scenario's matrix.
    project->Item("2")->Skills()->Add(skill(1));
    project->Item("2")->Skills()->Add(skill(3));
    // With skills 1 and 3 both required, the match for a skill-2 worker reads 0.6.
    const Case cases[] = {
        {"TIMEONCURRENTTASK('SMITH') = 12", true},
        {"TASKSKILLMATCH('SMITH') > 0.599 AND TASKSKILLMATCH('SMITH') < 0.601", true},
        // no active task, off the project, or nobody named: 1 and 0
        {"TASKSKILLMATCH('IDLE') = 1", true},
        {"TIMEONCURRENTTASK('IDLE') = 0", true},
        {"TASKSKILLMATCH('AWAY') = 1", true},
        {"TIMEONCURRENTTASK('AWAY') = 0", true},
        {"TASKSKILLMATCH('NOBODY') = 1", true},
        {"TIMEONCURRENTTASK('NOBODY') < 5", true},
        {"TASKSKILLMATCH(ACTIVE) = 1", true},
        {"TIMEONCURRENTTASK(7) = 0", true},
        // the scan
        {"TIMEONCURRENTTASK(ANY) > 10", true},
    };
    ExpectResults(cases);
    // Run again to check the binding: the worker with 12 hours is the first to pass.
    EXPECT_TRUE(Trigger("TIMEONCURRENTTASK(ANY) > 10"));
    EXPECT_EQ(Active(), "Smith");
    // a delay today takes the task out of the current ones
    project->Item("2")->DelayTask(0, 1, "waiting for parts");
    // With task 2 delayed, the next slot, task 1, becomes current and its 30 hours are read.
    EXPECT_TRUE(Trigger("TIMEONCURRENTTASK('SMITH') = 30"));
}

TEST_F(WorkerQueries, StatusQueriesTakeANamedWorkerOnly) {
    struct StatusCase {
        int32_t status;
        bool onProject, requested, available;
    };
    // Statuses 6 to 9 count as on the project, only status 2 counts as requested, and statuses 1,
    // 3, 10 and 11 count as available.
    const StatusCase cases[] = {
        {1, false, false, true},  {2, false, true, false},  {3, false, false, true},  {4, false, false, false},
        {5, false, false, false}, {6, true, false, false},  {7, true, false, false},  {8, true, false, false},
        {9, true, false, false},  {10, false, false, true}, {11, false, false, true},
    };
    Worker& smith = AddWorker("Smith");
    for (const auto& c : cases) {
        smith.SetStatus(c.status);
        EXPECT_EQ(Trigger("ONPROJECT('SMITH')"), c.onProject) << c.status;
        EXPECT_EQ(Trigger("WORKERREQUESTED('SMITH')"), c.requested) << c.status;
        EXPECT_EQ(Trigger("WORKERAVAILABLEBYNAME('SMITH')"), c.available) << c.status;
    }
    // An unknown name or an unbound ACTIVE gives false without failing the rule.
    for (const char* trigger : {"ONPROJECT('NOBODY')", "WORKERREQUESTED(ACTIVE)", "WORKERAVAILABLEBYNAME('X')"}) {
        EXPECT_FALSE(Trigger(trigger)) << trigger;
        EXPECT_FALSE(failed) << trigger;
    }
    // These functions take a named worker only, so ANY, a number or a boolean fails the rule.
    ExpectFailures({"ONPROJECT(ANY)", "ONPROJECT(5)", "WORKERREQUESTED(ANY)", "WORKERAVAILABLEBYNAME(TRUE)"});
}

TEST_F(WorkerQueries, AttendedTrainingLooksAtTheFirstAttendanceOfTheCourse) {
    auto course = [](int32_t id) {
        TrainingClass training;
        training.SetId(id);
        return training;
    };
    Worker& smith = AddWorker("Smith");
    smith.AttendTraining(course(7), 2);
    smith.AttendTraining(course(3), 15);
    smith.AttendTraining(course(3), 19);  // a second attendance does not count
    Worker& jones = AddWorker("Jones");
    jones.AttendTraining(course(3), 14);
    // At day 20, a span of 5 days admits attendances from day 15 on.
    project->SetCalendarTime(20);
    const Case cases[] = {
        {"ATTENDEDTRAINING('SMITH', 3, 5)", true},   // day 15 is within 20 - 5
        {"ATTENDEDTRAINING('JONES', 3, 5)", false},  // day 14 is not
        {"ATTENDEDTRAINING('JONES', 3, 6)", true},
        {"ATTENDEDTRAINING('SMITH', 3, 4)", false},
        {"ATTENDEDTRAINING('SMITH', 0, 18)", true},  // course 0: the first course attended, day 2
        {"ATTENDEDTRAINING('SMITH', 0, 17)", false},
        {"ATTENDEDTRAINING('SMITH', 2.5, 30)", false},  // 2.5 rounds to course 2, never attended
        {"ATTENDEDTRAINING('NOBODY', 3, 30)", false},
    };
    ExpectResults(cases);
}

TEST_F(WorkerQueries, AttendedTrainingWithATextForTheCourseOrTheDaysFailsTheRule) {
    TrainingClass course;
    course.SetId(3);
    AddWorker("Smith").AttendTraining(course, 15);
    project->SetCalendarTime(20);
    ExpectFailures({"ATTENDEDTRAINING('SMITH', 'X', 5)", "ATTENDEDTRAINING('SMITH', 3, 'X')",
                    "ATTENDEDTRAINING(ANY, 'X', 5)", "ATTENDEDTRAINING(ANY, 3, 'X')"});
    // The failure is recorded as a question on the fixture's prompter. The last question's text
    // names the argument types expected.
    EXPECT_NE(prompter.Questions().back().text.find("ATTENDEDTRAINING takes the course and the days as numbers."),
              std::string::npos);
}

TEST_F(WorkerQueries, AttendedTrainingScanBindsTheFirstQualifierOrTheLastOfThePool) {
    TrainingClass course;
    course.SetId(3);
    AddWorker("Arden").AttendTraining(course, 1);
    AddWorker("Bell", Worker::Gone).AttendTraining(course, 19);  // not on the project
    AddWorker("Cole").AttendTraining(course, 18);
    AddWorker("Dunn", Worker::InPool);
    project->SetCalendarTime(20);
    // The first worker attended on day 1 and the departed worker is skipped. The third worker, who
    // attended on day 18, is within 20 - 5 and is bound.
    EXPECT_TRUE(Trigger("ATTENDEDTRAINING(ANY, 3, 5)"));
    EXPECT_EQ(Active(), "Cole");
    // A span of 1 needs day 19 or later, and no one on the project qualifies. The result is false,
    // and the pool's last worker, who is in the pool rather than on the project, is left bound.
    EXPECT_FALSE(Trigger("ATTENDEDTRAINING(ANY, 3, 1)"));
    EXPECT_EQ(Active(), "Dunn");
    EXPECT_FALSE(failed);
}

}  // namespace
}  // namespace qm
