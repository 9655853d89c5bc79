/*
 * Round-trips project records through the test record helpers and checks what comes back. A
 * loaded, a busy and a new project must each write the same bytes after being read. A busy run
 * must come back with its tasks, network, costs, histories and conditions in place. ReadProject
 * makes the new project current only while its record is read, and the fixture opens the fixture
 * scenario database that the busy and loaded projects are built from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Stakeholders.h"
#include "project/Task.h"
#include "runtime/KeyValueHolder.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ProjectStates.h"
#include "tests/support/RecordRoundTrip.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Resources.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Reads a project record into a new project installed as the current one, as opening does.
std::shared_ptr<Project> ReadProject(const std::vector<uint8_t>& bytes) {
    auto project = std::make_shared<Project>();
    std::shared_ptr<Project> previous = CurrentProject();
    // The project being read is current only during ReadRecord, and the previous current project
    // is put back afterwards. A test therefore leaves the current project as it found it, even
    // when that was null.
    SetCurrentProject(project);
    test::ReadRecord(bytes, *project);
    SetCurrentProject(previous);
    return project;
}

class ProjectRecord : public ::testing::Test {
protected:
    ProjectRecord() : database_(test::FixtureDatabasePath()) {}
    SqliteScenarioDatabase database_;
};

TEST_F(ProjectRecord, WritingWhatWasReadGivesTheSameBytes) {
    // Both kinds of project go through the same check, and the streamed text names the one whose
    // bytes differ.
    for (bool busy : {false, true}) {
        std::shared_ptr<Project> original =
            busy ? test::BusyFixtureProject(database_) : test::LoadedFixtureProject(database_);
        std::vector<uint8_t> first = test::RecordBytes(*original);
        std::shared_ptr<Project> copy = ReadProject(first);
        // Equal bytes mean that every field written is read back and written again unchanged.
        EXPECT_EQ(test::RecordBytes(*copy), first) << (busy ? "busy project" : "loaded project");
    }
}

TEST_F(ProjectRecord, ARunReopenedGoesOnWhereItWas) {
    std::shared_ptr<Project> original = test::BusyFixtureProject(database_);
    std::shared_ptr<Project> copy = ReadProject(test::RecordBytes(*original));

    Strings ids;
    for (const auto& task : *copy) ids.push_back(task->Id());
    EXPECT_EQ(ids, (Strings{"1", "2", "3", "4", "5", "6", "7"}));
    // A task read from the record belongs to the copy, not to the original project it was written
    // from.
    EXPECT_EQ(copy->Item("7")->GetProject(), copy.get());
    // Each task waits only for what is still pending; system test waits for the review too.
    EXPECT_TRUE(copy->Network().PendingPredecessorIds("2").empty());
    // The full predecessor list still names task 1, so pending predecessors differ from
    // predecessors only by the tasks already finished.
    EXPECT_EQ(copy->Network().PredecessorIds("2"), (Strings{"1"}));
    EXPECT_EQ(copy->Network().PendingPredecessorIds("4"), (Strings{"2"}));
    EXPECT_EQ(copy->Network().PendingPredecessorIds("6"), (Strings{"5", "7"}));
    EXPECT_EQ(copy->Item("1")->State(), Task::Complete);
    EXPECT_EQ(copy->Item("2")->State(), Task::InProgress);
    EXPECT_EQ(copy->CalendarTime(), 12);
    EXPECT_EQ(copy->Cost(), 5432.25);
    EXPECT_EQ(copy->QPIs()->Count(), 2);
    EXPECT_EQ(copy->Stakeholders()->MutualTrust(2), 0.8);
    EXPECT_EQ(copy->MeetingHistory()->Count(), 2);
    EXPECT_EQ(copy->Resources()->Item(1)->TaskAssignment(2), "4");

    // A fired rule stays fired; the others keep their order and take the new project as theirs.
    ASSERT_EQ(copy->FiredConditions()->Count(), 1);
    EXPECT_EQ(copy->FiredConditions()->Item(1)->Id(), 1);
    ASSERT_EQ(copy->Conditions()->Count(), 1);
    EXPECT_EQ(copy->Conditions()->Item(1)->Id(), 2);
    EXPECT_EQ(copy->Conditions()->Item(1)->GetProject(), copy.get());
}

TEST(ProjectRecordOfANewProject, HoldsNoTasksAndReadsBackTheSame) {
    Project empty;
    std::vector<uint8_t> first = test::RecordBytes(empty);
    std::shared_ptr<Project> copy = ReadProject(first);
    EXPECT_EQ(copy->Count(), 0);
    // A new project already holds one meeting-history entry, so the count is 1 even with no tasks.
    EXPECT_EQ(copy->MeetingHistory()->Count(), 1);
    EXPECT_EQ(test::RecordBytes(*copy), first);
}

}  // namespace
}  // namespace qm
