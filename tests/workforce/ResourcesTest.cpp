/*
 * Tests the worker pool: loading workers with their skills, training benefits and pairwise
 * compatibilities from a scenario database, then loading deferred workers one by one. It also
 * covers lookups, removal and round-trips through a session record. Item looks names up ignoring
 * case, while Worker matches them exactly. A pair's base compatibility comes from the first
 * worker's own entry, else the second worker's entry for the first, else 1.0. Load errors name the
 * worker, the field and the table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/CARE.h"
#include "project/Skill.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"
#include "workforce/Resources.h"

namespace qm {
namespace {

using test::ErrorOf;

std::vector<std::string> Names(const Resources& pool) {
    std::vector<std::string> names;
    // Collects the names in the pool's own order.
    for (const auto& worker : pool) names.push_back(worker->Name());
    return names;
}

std::shared_ptr<Worker> Named(const std::string& name) {
    auto worker = std::make_shared<Worker>();
    worker->SetName(name);
    return worker;
}

// A project holding the scenario's skill catalogue and, unless told otherwise, its first
// task: what the pool loader finds when the scenario loader calls it.
class PoolLoad : public ::testing::Test {
protected:
    // Skills go into the project before any pool load, because a project without a skill catalogue
    // is refused. Task "1" exists only when asked for, so initial staff either get it or stay
    // unassigned. Each call replaces the open database.
    void Open(const std::string& path, bool withTasks) {
        database_ = std::make_unique<SqliteScenarioDatabase>(path);
        auto skills = std::make_shared<Skills>();
        skills->LoadFromDatabase(*database_);
        project_.SetSkills(skills);
        if (withTasks) {
            auto first = std::make_shared<Task>();
            first->SetId("1");
            project_.AddTask(first);
        }
    }
    // The fixture scenario, but with Dana's tertiary value for programming apart from the
    // catalogue's 0.4 for that cell (the fixture gives both 0.4), so her cell shows her row.
    void OpenFixtureWithDanasOwnTertiaryValue() {
        const std::string update = test::TestTempDir() + "/dana-tertiary.sql";
        // The doubled quote is the SQL escape for the apostrophe in the name.
        std::ofstream(update) << "UPDATE TertiarySkills SET Value = 0.8 WHERE Name = 'Dana O''Neil' AND SkillId = 2;\n";
        Open(test::BuildScenario("pool-fixture.db", {"tests/fixtures/fixture.sql", update}), true);
    }
    void OpenSmallPool() {
        // The small pool has no task "1", so no worker there gets a task.
        Open(test::BuildScenario("workforce-pool.db", {"tests/fixtures/workforce-pool.sql"}), false);
    }

    std::unique_ptr<SqliteScenarioDatabase> database_;
    Project project_;
    Resources pool_;
};

TEST_F(PoolLoad, LoadsTheWorkersInNameOrderWithTheirSkillsBenefitsAndPairs) {
    OpenFixtureWithDanasOwnTertiaryValue();
    pool_.LoadFromDatabase(*database_, project_);
    // Mei Chen is deferred; the names hold an apostrophe, bound rather than joined into SQL.
    EXPECT_EQ(Names(pool_), (std::vector<std::string>{"Dana O'Neil", "Raj Patel"}));

    // Item 1 is Dana, who comes first by name.
    Worker& dana = *pool_.Item(1);
    EXPECT_EQ(dana.Title(), "Analyst");
    EXPECT_EQ(dana.Status(), Worker::OnProject);
    EXPECT_EQ(dana.TaskAssignment(1), "1");
    EXPECT_EQ(dana.WeeklyCost(), 1600);
    EXPECT_EQ(dana.HourlyCost(), 40);
    EXPECT_EQ(dana.AttendanceProbability(), 0.97);
    EXPECT_EQ(dana.CARE()->Component(CARE::Creator), 0.4);
    EXPECT_EQ(dana.CARE()->Component(CARE::Executor), 0.1);
    EXPECT_EQ(dana.Skill()->SkillId(), 1);
    // Her tertiary skill sets her own cell for programming work; the catalogue keeps its 0.4.
    EXPECT_FLOAT_EQ(dana.Skill()->Compatibilities().At(2, 1), 0.8f);
    EXPECT_FLOAT_EQ(project_.Skills()->DefaultSkillCompatibility(2, 1), 0.4f);
    EXPECT_FLOAT_EQ(dana.Skill()->Compatibilities().At(3, 1), 0.3f);
    EXPECT_EQ(dana.TrainingBenefit(101), 1.2);
    EXPECT_EQ(dana.TrainingBenefit(102), 1.0);

    // Found although the case differs.
    Worker& raj = *pool_.Item("raj patel");
    EXPECT_EQ(raj.Status(), Worker::InPool);
    EXPECT_FALSE(raj.IsAssignedATask());
    EXPECT_FLOAT_EQ(raj.Skill()->Compatibilities().At(3, 2), 0.6f);
    EXPECT_EQ(raj.TrainingBenefit(102), 1.5);

    // Each worker's own entry wins, so the pair reads differently from each side.
    EXPECT_EQ(pool_.BaseCompatibility(dana, raj), 0.9);
    EXPECT_EQ(pool_.BaseCompatibility(raj, dana), 0.7);
}

TEST_F(PoolLoad, DeferredWorkersJoinLaterAtTheEndByBoundName) {
    OpenSmallPool();
    pool_.LoadFromDatabase(*database_, project_);
    // Dee's empty DeferLoad holds her back; her Compatibilities row is skipped, not fatal.
    EXPECT_EQ(Names(pool_), (std::vector<std::string>{"Al", "Bo", "Cy"}));

    // Deferred workers are appended in the order they are loaded, not by name; an unknown name
    // adds nothing and raises no error.
    pool_.LoadDeferredResource(*database_, project_, "Ed O'Hara");
    pool_.LoadDeferredResource(*database_, project_, "Nobody");
    pool_.LoadDeferredResource(*database_, project_, "Dee");
    EXPECT_EQ(Names(pool_), (std::vector<std::string>{"Al", "Bo", "Cy", "Ed O'Hara", "Dee"}));
    Worker& ed = *pool_.Item(4);
    EXPECT_FLOAT_EQ(ed.Skill()->Compatibilities().At(2, 1), 0.7f);
    EXPECT_EQ(ed.TrainingBenefit(102), 1.6);

    // A deferred worker's own table stays empty: only the others' entries for it count.
    Worker& dee = *pool_.Item("Dee");
    Worker& al = *pool_.Item("Al");
    Worker& bo = *pool_.Item("Bo");
    // Neither Dee nor Al has an entry for the other, so the value is 1.0; Bo's entry for Dee gives
    // 0.3.
    EXPECT_EQ(pool_.BaseCompatibility(dee, al), 1.0);
    EXPECT_EQ(pool_.BaseCompatibility(dee, bo), 0.3);
    // Dee's row carried InitialStaff, yet a scenario without task "1" leaves her slot free.
    EXPECT_EQ(dee.Status(), Worker::OnProject);
    EXPECT_FALSE(dee.IsAssignedATask());

    // Loading Dee a second time fails on her name and leaves five workers.
    EXPECT_EQ(ErrorOf([&] { pool_.LoadDeferredResource(*database_, project_, "Dee"); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(pool_.Count(), 5);
}

TEST_F(PoolLoad, InitialStaffIsOnTheProjectAndAnEmptyFlagIsFalse) {
    OpenSmallPool();
    pool_.LoadFromDatabase(*database_, project_);
    Worker& al = *pool_.Item("Al");
    EXPECT_EQ(al.Status(), Worker::OnProject);
    // Initial staff without a task "1" are on the project but unassigned.
    EXPECT_FALSE(al.IsAssignedATask());
    Worker& bo = *pool_.Item("Bo");
    EXPECT_EQ(bo.Status(), Worker::InPool);
    EXPECT_EQ(bo.HourlyCost(), 26);
    EXPECT_EQ(pool_.Item("Al")->Availability(), 0.5);
}

TEST_F(PoolLoad, ASecondLoadFailsOnTheDuplicateName) {
    OpenSmallPool();
    pool_.LoadFromDatabase(*database_, project_);
    // Nothing empties the pool between loads, so the reload collides with a name already present.
    EXPECT_EQ(ErrorOf([&] { pool_.LoadFromDatabase(*database_, project_); }), ErrorNumber::DuplicateKey);
}

TEST_F(PoolLoad, BadRowsRaiseErrorsThatSayWhere) {
    Open(test::BuildScenario("workforce-bad-rows.db",
                             {"tests/fixtures/workforce-pool.sql", "tests/fixtures/workforce-bad-rows.sql"}),
         false);
    std::string description;
    // Fay is held back, and her rows are read at load all the same.
    EXPECT_EQ(ErrorOf([&] { pool_.LoadFromDatabase(*database_, project_); }, &description),
              ErrorNumber::InvalidUseOfNull);
    // The message names the worker, the field and the table, so the bad row can be found.
    EXPECT_NE(description.find("Worker 'Fay': Field Cost of table Workers"), std::string::npos) << description;

    EXPECT_EQ(ErrorOf([&] { pool_.LoadDeferredResource(*database_, project_, "Fay"); }, &description),
              ErrorNumber::InvalidUseOfNull);
    // A deferred load of the same worker fails the same way and adds nothing.
    EXPECT_NE(description.find("'Fay'"), std::string::npos) << description;
    EXPECT_NE(description.find("Cost"), std::string::npos) << description;
    EXPECT_EQ(pool_.Worker("Fay"), nullptr);

    // A project without a skill catalogue is refused.
    Project withoutSkills;
    EXPECT_EQ(ErrorOf([&] { pool_.LoadDeferredResource(*database_, withoutSkills, "Dee"); }),
              ErrorNumber::ObjectNotSet);
}

// Rows of a worker's tables that name no worker would otherwise be dropped, or fail, later.
TEST_F(PoolLoad, ARowOfNoWorkerSaysWhose) {
    const std::pair<const char*, const char*> cases[] = {
        {"INSERT INTO Compatibilities (Name, Pairing, Value) VALUES ('Zed', 'Al', 0.5);",
         "Field Name of table Compatibilities, row 4: The worker 'Zed' is not in the Workers table."},
        {"INSERT INTO TertiarySkills (Name, SkillId, Value) VALUES ('Zed', 1, 0.5);",
         "Field Name of table TertiarySkills, row 3: The worker 'Zed' is not in the Workers table."},
        {"INSERT INTO TrainingBenefit (Name, ClassId, Value) VALUES ('Zed', 1, 0.5);",
         "Field Name of table TrainingBenefit, row 3: The worker 'Zed' is not in the Workers table."},
    };
    int number = 0;
    for (const auto& [sql, said] : cases) {
        // Each case builds its own script and database under a numbered name, so no case reopens
        // another's database.
        const std::string name = "unknown-worker-" + std::to_string(++number);
        const std::string change = test::TestTempDir() + "/" + name + ".sql";
        std::ofstream(change) << sql << "\n";
        Open(test::BuildScenario(name + ".db", {"tests/fixtures/workforce-pool.sql", change}), false);
        // A fresh pool each time, so a failed load leaves nothing behind for the next case.
        Resources pool;
        std::string description;
        EXPECT_EQ(ErrorOf([&] { pool.LoadFromDatabase(*database_, project_); }, &description),
                  ErrorNumber::InvalidArgument);
        // The row number in the message gives the added row's position in its table, after the
        // fixture's own rows.
        EXPECT_NE(description.find(said), std::string::npos) << description;
    }
}

TEST(Resources, WorkerMatchesNamesExactlyWhileItemIgnoresCase) {
    Resources pool;
    pool.Add(Named("Bo"));
    pool.Add(Named("Al"));
    // Worker compares names exactly and returns null on a miss, while Item ignores case and
    // throws.
    EXPECT_EQ(pool.Worker("bo"), nullptr);
    ASSERT_NE(pool.Worker("Bo"), nullptr);
    EXPECT_EQ(pool.Item("bo")->Name(), "Bo");
    EXPECT_EQ(pool.Item(2)->Name(), "Al");
    EXPECT_EQ(ErrorOf([&] { pool.Item(3); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { pool.Item("Cy"); }), ErrorNumber::InvalidArgument);
    // Add treats AL as the same name as Al and refuses it.
    EXPECT_EQ(ErrorOf([&] { pool.Add(Named("AL")); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(pool.Count(), 2);
}

TEST(Resources, RemovedWorkersNameCanBeAddedAgain) {
    Resources pool;
    pool.Add(Named("Bo"));
    pool.AddCompatibility("Bo", "Al", 0.2);
    // Remove ignores case and drops Bo's compatibility table with him, so the re-added Bo pairs at
    // the default 1.0.
    pool.Remove("bo");
    EXPECT_EQ(pool.Count(), 0);
    pool.Add(Named("Bo"));
    pool.Add(Named("Al"));
    EXPECT_EQ(pool.BaseCompatibility(*pool.Item("Bo"), *pool.Item("Al")), 1.0);
}

// The key is the worker's own name, which goes with the worker: the pool holds the only reference.
TEST(Resources, RemovesAWorkerByItsOwnName) {
    const std::vector<std::string> names{"Bartholomew Quince", "Alexandrina Vale"};
    Resources pool;
    for (const auto& name : names) pool.Add(Named(name));
    pool.AddCompatibility(names[0], names[1], 0.4);
    pool.Remove(pool.Item(1)->Name());
    EXPECT_EQ(Names(pool), std::vector<std::string>{names[1]});
    pool.Add(Named(names[0]));
    EXPECT_EQ(pool.BaseCompatibility(*pool.Item(names[0]), *pool.Item(names[1])), 1.0) << "the table went too";
}

TEST(Resources, BaseCompatibilityPrefersTheFirstWorkersOwnEntry) {
    struct Row { const char* name; const char* pairing; double value; };
    struct Case { std::vector<Row> rows; const char* a; const char* b; double base; };
    // Swapping a and b changes which entry wins. With only A's entry, B–A falls back to it at 0.8.
    // When neither worker has an entry for the other, the value is 1.0.
    const std::vector<Case> cases = {
        {{{"A", "B", 0.8}, {"B", "A", 0.6}}, "A", "B", 0.8},
        {{{"A", "B", 0.8}, {"B", "A", 0.6}}, "B", "A", 0.6},
        {{{"A", "B", 0.8}}, "B", "A", 0.8},
        // a's table holds entries, none for b: b's entry for a still counts.
        {{{"A", "C", 0.5}, {"B", "A", 0.6}}, "A", "B", 0.6},
        {{{"A", "C", 0.5}, {"B", "D", 0.4}}, "A", "B", 1.0},
        {{}, "A", "B", 1.0},
        // Keys match without regard to case.
        {{{"A", "b", 0.7}}, "A", "B", 0.7},
    };
    for (const Case& c : cases) {
        Resources pool;
        for (const char* name : {"A", "B", "C", "D"}) pool.Add(Named(name));
        for (const Row& row : c.rows) pool.AddCompatibility(row.name, row.pairing, row.value);
        EXPECT_EQ(pool.BaseCompatibility(*pool.Item(c.a), *pool.Item(c.b)), c.base) << c.a << "-" << c.b;
    }
}

TEST(Resources, CompatibilityFailsForWorkersOutsideThePoolAndOnRepeatedPairs) {
    Resources pool;
    pool.Add(Named("A"));
    // Only the owner must be in the pool; the pairing name need not be.
    pool.AddCompatibility("A", "B", 0.5);
    // Pairs are keyed without regard to case, so A–b repeats A–B.
    EXPECT_EQ(ErrorOf([&] { pool.AddCompatibility("A", "b", 0.4); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(ErrorOf([&] { pool.AddCompatibility("Z", "A", 0.4); }), ErrorNumber::InvalidArgument);
    auto stranger = Named("Z");
    // A worker outside the pool cannot be looked up in a pair, even against a member.
    EXPECT_EQ(ErrorOf([&] { pool.BaseCompatibility(*stranger, *pool.Item("A")); }), ErrorNumber::InvalidArgument);
}

TEST_F(PoolLoad, SessionRecordKeepsWorkersOrderAndPairs) {
    OpenSmallPool();
    pool_.LoadFromDatabase(*database_, project_);
    pool_.LoadDeferredResource(*database_, project_, "Dee");
    // Writes the pool to a session record and reads it back into a new pool.
    Resources back = test::RoundTrip(pool_);
    // Dee, loaded as deferred, keeps her place at the end.
    EXPECT_EQ(Names(back), (std::vector<std::string>{"Al", "Bo", "Cy", "Dee"}));
    EXPECT_EQ(back.BaseCompatibility(*back.Item("Al"), *back.Item("Bo")), 0.8);
    // Bo's entry for Dee survives the round trip.
    EXPECT_EQ(back.BaseCompatibility(*back.Item("Dee"), *back.Item("Bo")), 0.3);
    EXPECT_EQ(back.Item("Bo")->TrainingBenefit(101), 1.3);
}

}  // namespace
}  // namespace qm
