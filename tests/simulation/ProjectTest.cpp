/*
 * Unit tests for Project and its parts: its starting state, the members it creates on first use,
 * stakeholder attitudes and their record, percent complete, editing task dependencies, loading
 * tasks from the fixture scenario database, predecessor text and deferred references.
 * ForgedStakeholders writes a record under the class name Stakeholders with any arrays it is
 * given, so reading that record exercises the bounds the Stakeholders reader checks. Errors are
 * caught through test::ErrorOf, which returns the raised ErrorNumber and optionally its
 * description.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/EducationPlan.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Stakeholders.h"
#include "project/Task.h"
#include "project/TaskReader.h"
#include "references/References.h"
#include "runtime/Archive.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/FixtureScenarioScope.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"
#include "tests/support/TaskWithEffort.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/StakeholderHistory.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// A new project already holds one entry in each of its three histories and five stakeholder-plan
// items numbered 1 to 5. The members checked for null at the end are not created by the
// constructor.
TEST(NewProject, StartsInItsFirstWeekWithNothingLoaded) {
    Project project;
    EXPECT_EQ(project.CalendarTime(), 0);
    EXPECT_EQ(project.CalendarTimeDayOfWeek(), 0);
    EXPECT_EQ(project.Cost(), 0);
    EXPECT_EQ(project.ScopeChangeAwareness(), 0.25);
    EXPECT_EQ(project.Count(), 0);
    EXPECT_EQ(project.MeetingHistory()->Count(), 1);
    EXPECT_EQ(project.RecognitionHistory()->Count(), 1);
    EXPECT_EQ(project.RecognitionHistory()->Item(1)->TeamReward()->Kind(), 0);
    EXPECT_EQ(project.StakeholderHistory()->Count(), 1);
    ASSERT_EQ(project.StakeholderPlan()->Count(), 5);
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(project.StakeholderPlan()->Item(i)->Stakeholder(), i);
    EXPECT_EQ(project.Stakeholders()->MutualTrust(3), 0.5);
    EXPECT_EQ(project.Stakeholders()->ScopeChangeAwareness(3), 0.25);
    // Index 0 is in range but starts at 0, unlike the 0.5 that stakeholder 3 starts with.
    EXPECT_EQ(project.Stakeholders()->MutualTrust(0), 0);
    EXPECT_EQ(project.WBS(), nullptr);
    EXPECT_EQ(project.Skills(), nullptr);
    EXPECT_EQ(project.Defects(), nullptr);
    EXPECT_EQ(project.Training(), nullptr);
    EXPECT_EQ(project.ResourcePlan(), nullptr);
    EXPECT_EQ(project.Resources(), nullptr);
    EXPECT_EQ(project.Conditions(), nullptr);
    EXPECT_EQ(project.FiredConditions(), nullptr);
}

// Each accessor returns the same pointer on repeated calls, so a member made on first use is kept,
// not made again.
TEST(NewProject, MembersCreatedOnFirstUseStayTheSame) {
    Project project;
    EXPECT_EQ(project.RisksPlan()->Count(), 0);
    EXPECT_EQ(project.RisksPlan(), project.RisksPlan());
    EXPECT_EQ(project.References()->Count(), 0);
    EXPECT_EQ(project.References(), project.References());
    EXPECT_EQ(project.EducationPlan(), project.EducationPlan());
    EXPECT_EQ(project.Stakeholders(), project.Stakeholders());
    EXPECT_EQ(project.QPIs()->Count(), 0);
    EXPECT_EQ(project.QPIs(), project.QPIs());
    EXPECT_EQ(project.ProjectFinishEstimates(), project.ProjectFinishEstimates());
    EXPECT_EQ(project.FinalCostEstimates(), project.FinalCostEstimates());
    EXPECT_EQ(project.WeeklyCumulativeCosts(), project.WeeklyCumulativeCosts());
    EXPECT_EQ(project.WeeklyEarnedValues(), project.WeeklyEarnedValues());
    EXPECT_EQ(project.BudgetedCostPlan(), project.BudgetedCostPlan());
}

TEST(Stakeholders, AttitudesAreClampedToZeroToOne) {
    Stakeholders stakeholders;
    struct Case { double written, read; };
    // Writes are clamped to [0, 1]: 1.7 reads as 1, -0.2 reads as 0 and 0.35 is kept.
    for (Case c : {Case{1.7, 1}, {-0.2, 0}, {0.35, 0.35}}) {
        stakeholders.SetMutualTrust(Stakeholders::Sponsor, c.written);
        EXPECT_EQ(stakeholders.MutualTrust(Stakeholders::Sponsor), c.read) << c.written;
        stakeholders.SetScopeChangeAwareness(Stakeholders::Users, c.written);
        EXPECT_EQ(stakeholders.ScopeChangeAwareness(Stakeholders::Users), c.read) << c.written;
    }
    // Valid indices run from 0 to 5, so -1 and 6 are the first outside on either side, for reads
    // and for writes alike.
    for (int32_t outside : {-1, 6}) {
        EXPECT_EQ(test::ErrorOf([&] { stakeholders.MutualTrust(outside); }), ErrorNumber::SubscriptOutOfRange);
        EXPECT_EQ(test::ErrorOf([&] { stakeholders.SetScopeChangeAwareness(outside, 0.5); }),
                  ErrorNumber::SubscriptOutOfRange);
    }
    stakeholders.SetMutualTrust(Stakeholders::Sponsor, 0.8);
    // The round trip keeps written values and the untouched Customer trust of 0.5. Users'
    // awareness reads 0.35, the last value the loop wrote.
    Stakeholders copy = test::RoundTrip(stakeholders);
    EXPECT_EQ(copy.MutualTrust(Stakeholders::Sponsor), 0.8);
    EXPECT_EQ(copy.ScopeChangeAwareness(Stakeholders::Users), 0.35);
    EXPECT_EQ(copy.MutualTrust(Stakeholders::Customer), 0.5);
}

// A stakeholder record as a damaged file may hold it: any arrays in the attitudes' place.
class ForgedStakeholders final : public Persistent {
public:
    explicit ForgedStakeholders(DoubleArray attitudes) : attitudes_(std::move(attitudes)) {}
    // Using the real class name makes the bytes read as a Stakeholders record.
    std::string ClassName() const override { return "Stakeholders"; }
    // The same array fills both attitude properties, so a bad shape reaches the reader whichever
    // property it checks first.
    void WriteProperties(Archive& archive) const override {
        archive.WriteProperty(Variant(attitudes_));
        archive.WriteProperty(Variant(attitudes_));
    }
    // Only writing is needed; these objects are never read back.
    void ReadProperties(Archive&, float) override {}

private:
    DoubleArray attitudes_;
};

TEST(Stakeholders, AttitudesIndexedOtherThanZeroToFiveAreADamagedFile) {
    const std::vector<double> six(6, 0.5);
    // The rejected shapes are: lower bound 1, lower bound -1000000, seven elements from 0, two
    // dimensions, and an empty array. Each read must raise DamagedSessionFile.
    for (const DoubleArray& attitudes : {DoubleArray{{{1, 6}}, six}, DoubleArray{{{-1000000, 6}}, six},
                                         DoubleArray{{{0, 7}}, std::vector<double>(7, 0.5)},
                                         DoubleArray{{{0, 2}, {0, 3}}, six}, DoubleArray{}}) {
        Stakeholders read;
        std::string description;
        EXPECT_EQ(test::ErrorOf([&] { test::ReadRecord(test::RecordBytes(ForgedStakeholders(attitudes)), read); },
                                &description),
                  ErrorNumber::DamagedSessionFile);
        // The error description must name record.qlf.
        EXPECT_NE(description.find("record.qlf"), std::string::npos) << description;
    }
    Stakeholders read;
    // The one shape accepted, {0, 6} with six values, covers indices 0 to 5. Its last value, 0.9,
    // reads back as ExecutiveManagement's trust.
    test::ReadRecord(test::RecordBytes(ForgedStakeholders(DoubleArray{{{0, 6}}, {0, 0.1, 0.2, 0.3, 0.4, 0.9}})), read);
    EXPECT_EQ(read.MutualTrust(Stakeholders::ExecutiveManagement), 0.9);
}

// Returns the added task so a test can change its state or position afterwards. Effort defaults to
// 10.
std::shared_ptr<Task> AddTask(Project& project, const std::string& id, int16_t duration, double effort = 10) {
    auto task = test::TaskWithEffort(id, effort, duration);
    project.AddTask(task);
    return task;
}

TEST(ProjectPercentComplete, WeighsTasksByEffortAndShowsHundredOnlyWhenAllAreDone) {
    Project project;
    auto big = AddTask(project, "1", 5, 100000);
    auto small = AddTask(project, "2", 5, 1);
    big->SetState(Task::InProgress);
    small->SetState(Task::InProgress);
    big->AccumulateEarnedValue(1, 99999.6);
    small->AccumulateEarnedValue(1, 0.6);
    // Weighted by effort, 100000.2 of 100001 is about 99.9992 percent. The result is still 99.9
    // while the small task has earned only 0.6 of its 1.
    EXPECT_EQ(project.PercentComplete(), 99.9);
    big->AccumulateEarnedValue(1, 1);
    small->AccumulateEarnedValue(1, 1);
    // Once each task's earned value reaches its effort, the result is 100, with both tasks still
    // InProgress.
    EXPECT_EQ(project.PercentComplete(), 100);

    // With no tasks, or only a zero-effort one, there is no weight, and the result stays 0 until
    // the task's state is Complete.
    Project unweighed;
    EXPECT_EQ(unweighed.PercentComplete(), 0);
    auto empty = AddTask(unweighed, "1", 5, 0);
    EXPECT_EQ(unweighed.PercentComplete(), 0);
    empty->SetState(Task::InProgress);
    empty->SetState(Task::Complete);
    EXPECT_EQ(unweighed.PercentComplete(), 100);
}

TEST(SetTaskDependency, ReplacesThePredecessorsAndReschedules) {
    Project project;
    AddTask(project, "1", 4);
    AddTask(project, "2", 6);
    auto moved = AddTask(project, "3", 2);
    project.AddTaskDependency("2", "1");
    project.AddTaskDependency("3", "1");
    moved->SetNetworkRow(1);
    moved->SetNetworkCol(2);
    int scopeChanges = 0;
    project.Events().ScopeChange.Connect([&] { ++scopeChanges; });

    // Spaces and the trailing empty entry are dropped, and the order given is kept. Row and column
    // 0 leave the task's network position as it was.
    project.SetTaskDependency("3", " 2, 1,", 0, 0);
    EXPECT_EQ(project.Network().PredecessorIds("3"), (Strings{"2", "1"}));
    EXPECT_EQ(project.Network().PendingPredecessorIds("3"), (Strings{"2", "1"}));
    EXPECT_EQ(moved->NetworkRow(), 1);
    EXPECT_EQ(moved->NetworkCol(), 2);
    // Task 3 now waits for task 2, which starts after task 1's 4 days and lasts 6 days, so 4 + 6 =
    // 10.
    EXPECT_EQ(moved->EarlyStartDay(), 10);
    EXPECT_EQ(moved->PlannedEarlyStartDay(), 10);  // only this task is re-baselined
    EXPECT_EQ(project.Item("2")->PlannedEarlyStartDay(), 0);
    EXPECT_EQ(scopeChanges, 1);

    // Only the nonzero coordinate changes: the row becomes 3 and the column stays 2.
    project.SetTaskDependency("3", "1", 3, 0);
    EXPECT_EQ(moved->NetworkRow(), 3);
    EXPECT_EQ(moved->NetworkCol(), 2);
    // A task id the project does not hold raises InvalidArgument.
    EXPECT_EQ(test::ErrorOf([&] { project.SetTaskDependency("8", "1", 0, 0); }), ErrorNumber::InvalidArgument);
}

TEST(SetTaskDependency, ReleasesPredecessorsThatAreAlreadyComplete) {
    Project project;
    auto done = AddTask(project, "1", 4);
    AddTask(project, "2", 6);
    auto waiting = AddTask(project, "3", 2);
    done->SetState(Task::InProgress);
    done->SetState(Task::Complete);

    // Task 1 is already complete, so only task 2 stays pending and task 3 is Waiting.
    project.SetTaskDependency("3", "1,2", 0, 0);
    EXPECT_EQ(project.Network().PendingPredecessorIds("3"), Strings{"2"});
    EXPECT_EQ(waiting->State(), Task::Waiting);

    // With its only predecessor complete, task 3 has nothing pending and becomes Ready.
    project.SetTaskDependency("3", "1", 0, 0);
    EXPECT_TRUE(project.Network().PendingPredecessorIds("3").empty());
    EXPECT_EQ(waiting->State(), Task::Ready);
}

class TaskLoading : public ::testing::Test {
protected:
    TaskLoading() : database_(test::FixtureDatabasePath()) {}
    // Reads the first Tasks row with this Id and hands that row and the database to LoadTask.
    std::shared_ptr<Task> Load(const std::string& id) {
        return project_.LoadTask(database_.ReadWhere("Tasks", "Id", Variant(id)).front(), database_);
    }
    SqliteScenarioDatabase database_;
    Project project_;
};

TEST_F(TaskLoading, FillsTheTaskItsSkillsAndItsPredecessors) {
    for (const char* id : {"1", "2", "3", "4", "5"}) Load(id);
    const auto& task = project_.Item("5");
    EXPECT_EQ(task->Name(), "Integration");
    EXPECT_EQ(task->Duration(), 5);
    EXPECT_EQ(task->DefectMode(), 1);
    EXPECT_EQ(task->DefectPool(), "Code");
    EXPECT_EQ(task->NetworkRow(), 1);
    EXPECT_EQ(task->NetworkCol(), 4);
    EXPECT_EQ(task->CARE()->Component(CARE::Creator), 0.1);
    EXPECT_EQ(task->CARE()->Component(CARE::Executor), 0.4);
    ASSERT_EQ(task->Skills()->Count(), 2);
    EXPECT_EQ(task->Skills()->Item(1)->TaskId(), "5");
    EXPECT_EQ(task->Skills()->Item(2)->SkillId(), 3);
    EXPECT_EQ(task->Skills()->Item(2)->Effort(), 40);  // 8 hours x 1 person x 5 days
    EXPECT_EQ(project_.Network().PredecessorIds("5"), (Strings{"3", "4"}));
    EXPECT_TRUE(project_.Network().PredecessorIds("1").empty());
    EXPECT_EQ(project_.Item("2")->Skills()->Item(2)->Effort(), 40);  // 8 x 0.5 x 10
    // Loading an id already in the project raises DuplicateKey.
    EXPECT_EQ(test::ErrorOf([&] { Load("5"); }), ErrorNumber::DuplicateKey);
}

TEST_F(TaskLoading, ABadRowNamesTheTaskAndTheField) {
    // The row's Duration is NULL while every other field is filled.
    SqliteScenarioDatabase bad(test::ScenarioFromSql("bad_task.db", "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, "
                          "Advancer, Refiner, Executor, DeferLoad) VALUES (9, 'Odd', NULL, 1, 'Code', 1, 1, 0, 0, 0, 0, 0);"));
    std::string description;
    // Any nonzero error will do. What matters is that the description names both the task and the
    // field.
    EXPECT_NE(test::ErrorOf([&] { project_.LoadTask(bad.ReadTable("Tasks").front(), bad); }, &description), 0);
    EXPECT_NE(description.find("Task 9"), std::string::npos) << description;
    EXPECT_NE(description.find("Duration"), std::string::npos) << description;
}

TEST(PredecessorText, SplitsAtCommasAndDropsBlanks) {
    struct Case { const char* text; Strings ids; };
    // Spaces are removed even inside an id, so "1 0" gives "10". Empty text gives one empty id,
    // and empty pieces between or after commas stay as empty ids.
    for (const Case& c : {Case{"3, 5,7", {"3", "5", "7"}}, {"1 0", {"10"}}, {"", {""}}, {"4,,5, ", {"4", "", "5", ""}}})
        EXPECT_EQ(ParsePredecessorIds(c.text), c.ids) << c.text;
}

TEST(LoadDeferredReference, AddsTheScenariosEntryToTheLibrary) {
    // The scope supplies the fixture scenario that LoadDeferredReference looks its entry up in.
    test::FixtureScenarioScope scenario;
    Project project;
    project.LoadDeferredReference("SecurityMemo");
    // A new project's library is empty, so the loaded entry is its only one.
    ASSERT_EQ(project.References()->Count(), 1);
    EXPECT_EQ(project.References()->Item(1)->Key(), "SecurityMemo");
}

}  // namespace
}  // namespace qm
