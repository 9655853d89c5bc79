/*
 * Tests how a Defects collection spreads defect counts over its named pools, finds and removes
 * pools by name, records weekly history, loads from the fixture database and survives a record
 * round trip. Each test builds its pools through Pools, drives the collection through its public
 * calls and reads the result back with Counts or direct lookups. A pool named Project, in any
 * letter case, acts as the running total. Items are numbered from one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Defects.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

// Adds one fresh pool per name in the given order, so Item(1) holds the first name.
Defects Pools(const std::vector<std::string>& names) {
    Defects defects;
    for (const auto& name : names) {
        auto pool = std::make_shared<DefectPool>();
        pool->SetName(name);
        defects.Add(pool);
    }
    return defects;
}

// Reads each pool's current count in iteration order, giving a vector that compares directly with
// a case's expected list.
std::vector<double> Counts(const Defects& defects) {
    std::vector<double> counts;
    for (const auto& pool : defects) counts.push_back(pool->Defects());
    return counts;
}

struct Step {
    std::string pool;
    double defects;
};

struct DistributionCase {
    const char* name;
    std::vector<std::string> pools;
    std::vector<Step> steps;
    std::vector<double> expected;
};

TEST(Defects, DistributesIntoThePoolTheTotalAndTheOtherPools) {
    // In the second case, 3 into A sets A and the Project total to 3. Then 4 into Project raises
    // the total to 7 and is split evenly over A and B, 2 each, giving 7, 5, 2. With no Project
    // pool, that share goes to every pool instead.
    const std::vector<DistributionCase> cases = {
        {"pool and total", {"Project", "A", "B"}, {{"A", 3}}, {3, 3, 0}},
        {"total shared by the others", {"Project", "A", "B"}, {{"A", 3}, {"Project", 4}}, {7, 5, 2}},
        {"each pool clamped at zero", {"Project", "B"}, {{"B", -2}, {"Project", 1.5}}, {1.5, 1.5}},
        {"only the total", {"Project"}, {{"Project", 5}}, {5}},
        {"unknown pool reaches the total only", {"Project", "A"}, {{"Nowhere", 2}}, {2, 0}},
        {"total named in capitals counts once", {"Project", "A", "B"}, {{"PROJECT", 4}}, {4, 2, 2}},
        {"total named in lower case counts once", {"Project", "A"}, {{"project", 1}}, {1, 1}},
        {"no total pool shares among all", {"A", "B"}, {{"Project", 4}}, {2, 2}},
        {"no total pool, one other pool", {"B"}, {{"Project", 3}}, {3}},
        {"no pools at all", {}, {{"Project", 3}}, {}},
    };
    for (const auto& c : cases) {
        Defects defects = Pools(c.pools);
        // Steps run in order, because each one adds to the counts the previous ones left.
        for (const auto& step : c.steps) defects.DistributeDefects(step.pool, step.defects);
        EXPECT_EQ(Counts(defects), c.expected) << c.name;
    }
}

TEST(Defects, FindsPoolsByNameWithoutRegardToCase) {
    Defects defects = Pools({"Project", "Design"});
    // The lower-case name still reaches the pool stored as Project.
    defects.SetDefectCount("project", 2.5);
    defects.SetReleaseCriteria("DESIGN", 7);
    EXPECT_EQ(defects.DefectCount("PROJECT"), 2.5);
    EXPECT_EQ(defects.ReleaseCriteria("design"), 7);
    // Item is one-based, so Item(2) is Design, the second pool added.
    EXPECT_EQ(defects.DefectPool("design"), defects.Item(2));

    // A negative count is stored as zero rather than kept.
    defects.SetDefectCount("Design", -4);
    EXPECT_EQ(defects.DefectCount("Design"), 0.0);
    // Setting an unknown name changes nothing. Every reader then reports zero, and DefectPool
    // returns null.
    defects.SetDefectCount("Missing", 9);
    EXPECT_EQ(defects.DefectCount("Missing"), 0.0);
    EXPECT_EQ(defects.ReleaseCriteria("Missing"), 0);
    EXPECT_EQ(defects.DefectPool("Missing"), nullptr);
}

TEST(Defects, RemovesOnlyAnExactlyNamedPool) {
    Defects defects = Pools({"Project", "Design"});
    // Remove compares names exactly, so the lower-case name leaves both pools in place.
    defects.Remove("design");
    EXPECT_EQ(defects.Count(), 2);
    defects.Remove("Design");
    ASSERT_EQ(defects.Count(), 1);
    EXPECT_EQ(defects.Item(1)->Name(), "Project");
}

TEST(Defects, RecordsEveryPoolsCountEachWeek) {
    Defects defects = Pools({"Project", "A"});
    // Each RecordDefects appends every pool's current count to its weekly history. A therefore
    // holds 0 from before the distribution and 1.25 after it.
    defects.RecordDefects();
    defects.DistributeDefects("A", 1.25);
    defects.RecordDefects();
    for (const auto& pool : defects) ASSERT_EQ(pool->WeeklyDefects().Count(), 2);
    EXPECT_EQ(defects.Item(2)->WeeklyDefects().Item(1)->Value(), 0.0);
    EXPECT_EQ(defects.Item(2)->WeeklyDefects().Item(2)->Value(), 1.25);
}

TEST(Defects, LoadsThePoolsInTableOrderWithNoDefects) {
    SqliteScenarioDatabase database(test::FixtureDatabasePath());
    Defects defects;
    // The fixture's pools arrive in table order with their release criteria, but with zero counts
    // and no weekly history.
    defects.LoadFromDatabase(database);
    ASSERT_EQ(defects.Count(), 2);
    EXPECT_EQ(defects.Item(2)->Name(), "Code");
    EXPECT_EQ(defects.ReleaseCriteria("Project"), 10);
    EXPECT_EQ(defects.DefectCount("Code"), 0.0);
    EXPECT_EQ(defects.Item(1)->WeeklyDefects().Count(), 0);
}

TEST(Defects, RecordsSurviveWriteReadWriteUnrounded) {
    Defects defects = Pools({"Project", "Code"});
    defects.Item(2)->SetReleaseCriteria(5);
    defects.RecordDefects();
    defects.DistributeDefects("Code", 1.0 / 3.0);
    defects.RecordDefects();
    // Defects put into Code also reach the Project total, so Item(1)'s second weekly value is 1/3
    // as well. The exact comparisons hold only if the record keeps full double precision.
    Defects copy = test::RoundTrip(defects);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.DefectCount("Code"), 1.0 / 3.0);
    EXPECT_EQ(copy.ReleaseCriteria("Code"), 5);
    ASSERT_EQ(copy.Item(1)->WeeklyDefects().Count(), 2);
    EXPECT_EQ(copy.Item(1)->WeeklyDefects().Item(1)->Value(), 0.0);
    EXPECT_EQ(copy.Item(1)->WeeklyDefects().Item(2)->Value(), 1.0 / 3.0);
}

}  // namespace
}  // namespace qm
