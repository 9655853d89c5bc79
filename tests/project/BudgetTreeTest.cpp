/*
 * Tests the budget tree. WBS_Collector nodes hold child collectors and WBS_DataEntry lines.
 * Budget, plan and spent totals are summed over a subtree in single precision at each level. Tests
 * also cover locking plan budgets and finding entries by kind and task id, both by search and
 * through WBS_EntryIndex, which must notice any change of members. They further cover the 16-bit
 * line count, loading from a scenario database with deferred rows, and archive round trips,
 * including an older entry record without a lock flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/BudgetBounds.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "project/WBS_EntryIndex.h"
#include "runtime/Archive.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/LoadedFrom.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

using test::ErrorOf;
using test::LoadedFrom;

// Builds a line of the given kind, task id and budget. The plan defaults to 0, which counts as
// unplanned.
std::shared_ptr<WBS_DataEntry> Entry(int32_t kind, const std::string& taskId, double budget, double plan = 0.0) {
    auto entry = std::make_shared<WBS_DataEntry>();
    entry->SetKind(kind);
    entry->SetTaskId(taskId);
    entry->SetBudget(budget);
    entry->SetPlanBudget(plan);
    return entry;
}

std::shared_ptr<WBS_Collector> Collector(int32_t id) {
    auto collector = std::make_shared<WBS_Collector>();
    collector->SetId(id);
    return collector;
}

TEST(BudgetTree, EmptyCollectorTotalsNothingAndCountsItsOwnRow) {
    WBS_Collector root;
    EXPECT_EQ(root.Budget(), 0.0);
    EXPECT_EQ(root.PlanBudget(), 0.0);
    EXPECT_EQ(root.SpentBudget(), 0.0);
    // The count includes the collector's own row, even with no children.
    EXPECT_EQ(root.LineItemCount(), 1);
    EXPECT_FALSE(root.AreUnplannedItems());
    // Searching an empty tree gives null, not an error.
    EXPECT_EQ(root.FindDataEntry(0, ""), nullptr);
}

TEST(BudgetTree, TotalsCarrySinglePrecisionAtEveryLevel) {
    WBS_Collector root;
    auto phase = Collector(2);
    phase->Add(Entry(4, "", 0.1));
    phase->Add(Entry(4, "", 0.2));
    root.Add(phase);
    // The phase total is the single-precision sum of 0.1 and 0.2, not the double 0.3.
    EXPECT_EQ(phase->Budget(), 0.30000001192092896);
    root.Add(Entry(4, "", 1e-9));
    // The root rounds again: a tiny amount vanishes in a single-float total.
    EXPECT_EQ(root.Budget(), 0.30000001192092896);
    // The total is five rows: the root, the phase, the phase's two lines and the root's own line.
    EXPECT_EQ(root.LineItemCount(), 5);
}

// The load bounds what a tree's lines may add up to with room for the rounding of its totals: 32,767
// lines (the most the 16-bit line count holds) whose amounts add up to the bound exactly, every
// addition after the first rounding up by as much as a single can, still total below the limit
// past which a total overflows.
TEST(BudgetTree, LinesAddingUpToTheLoadsBoundTotalHoweverEachAdditionRounds) {
    WBS_Collector root;
    // The 32,766 lines plus the root's own row give 32,767 rows.
    const int32_t entries = 32766;
    // Just over half a unit in the last place of a single between 2^127 and 2^128: an addition
    // to such a total rounds up by a whole unit.
    const double overHalf = std::ldexp(1.0, 103) + std::ldexp(1.0, 80);
    // The first line takes the bound minus what the other 32,765 lines add, so the exact sum is
    // kLargestBudgetTotal.
    root.Add(Entry(4, "", kLargestBudgetTotal - (entries - 1) * overHalf));
    for (int32_t entry = 2; entry <= entries; ++entry) root.Add(Entry(4, "", overHalf));
    ASSERT_EQ(root.LineItemCount(), 32767);
    double total = 0.0;
    // test::ErrorOf gives 0 when nothing was raised.
    EXPECT_EQ(ErrorOf([&] { total = root.Budget(); }), 0);
    EXPECT_GT(total, kLargestBudgetTotal + 3.3e35) << "the additions took nearly all the room";
    // The total must still be no larger than the largest finite single-precision value.
    EXPECT_LE(total, 3.402823466e38);
}

TEST(BudgetTree, LockFreezesPlanBudgetsOnlyAndForGood) {
    WBS_Collector root;
    auto phase = Collector(2);
    auto entry = Entry(5, "", 100.0, 250.0);
    phase->Add(entry);
    root.Add(phase);
    // Locking from the root reaches an entry inside a nested collector.
    root.LockPlanBudget();
    EXPECT_TRUE(entry->IsLocked());
    entry->SetPlanBudget(500.0);
    entry->SetBudget(300.0);
    entry->SetSpentBudget(40.0);
    // The locked plan stays 250, while the new budget and spent amounts still reach the totals.
    EXPECT_EQ(entry->PlanBudget(), 250.0);
    EXPECT_EQ(root.Budget(), 300.0);
    EXPECT_EQ(root.SpentBudget(), 40.0);
}

TEST(BudgetTree, AnyEntryPlannedAtZeroIsUnplannedWhateverItsKindOrLock) {
    WBS_Collector root;
    auto phase = Collector(2);
    root.Add(phase);
    auto entry = Entry(4, "", 0.0);
    phase->Add(entry);
    // Locking does not turn a zero plan into a planned one.
    entry->LockPlanBudget();
    EXPECT_TRUE(root.AreUnplannedItems());

    WBS_Collector planned;
    planned.Add(Entry(1, "", 10.0, 10.0));
    planned.Add(Collector(3));
    // An empty child collector does not count as an unplanned item.
    EXPECT_FALSE(planned.AreUnplannedItems());
}

TEST(BudgetTree, FindsEntriesDepthFirstByKindAndExactTaskId) {
    WBS_Collector root;
    auto phase = Collector(2);
    auto first = Entry(0, "T1", 1.0);
    auto second = Entry(0, "T1", 2.0);
    phase->Add(first);
    root.Add(phase);
    root.Add(second);
    root.Add(Entry(3, "", 5.0));
    // Two lines share kind and id. The one inside the phase was added first, so it is found first.
    EXPECT_EQ(root.FindDataEntry(0, "T1"), first.get());
    // Task ids match case-sensitively.
    EXPECT_EQ(root.FindDataEntry(0, "t1"), nullptr);
    EXPECT_EQ(root.FindDataEntry(1, "T1"), nullptr);
    // An empty task id can be matched too.
    EXPECT_EQ(root.FindDataEntry(3, "")->Budget(), 5.0);
}

TEST(BudgetTree, TheEntryIndexFindsWhatTheSearchFindsAndKnowsWhenTheTreeChanged) {
    WBS_Collector root;
    auto phase = Collector(2);
    auto deeper = Collector(3);
    auto first = Entry(0, "T1", 1.0);
    deeper->Add(first);
    phase->Add(deeper);
    root.Add(phase);
    root.Add(Entry(0, "T1", 2.0));
    root.Add(Entry(3, "", 5.0));
    WBS_EntryIndex index(root);
    // Each look-up through the index must match the tree search, including the misses.
    for (const auto& [kind, taskId] : std::vector<std::pair<int32_t, std::string>>{{0, "T1"}, {0, "t1"}, {1, "T1"}, {3, ""}, {0, ""}})
        EXPECT_EQ(index.Find(kind, taskId), root.FindDataEntry(kind, taskId)) << kind << " " << taskId;
    EXPECT_TRUE(index.Fits(root));
    first->SetBudget(7.0);  // amounts are not shape
    EXPECT_TRUE(index.Fits(root));

    // Every change of members anywhere in the tree, and another tree, need a new index.
    deeper->Add(Entry(0, "T2", 1.0));
    EXPECT_FALSE(index.Fits(root));
    WBS_EntryIndex again(root);
    EXPECT_TRUE(again.Fits(root));
    EXPECT_EQ(again.Find(0, "T2"), root.FindDataEntry(0, "T2"));
    // A removal inside a nested collector makes the index stale as well.
    phase->Remove(1);
    EXPECT_FALSE(again.Fits(root));
    WBS_Collector other;
    // An index fits only the tree it was built from.
    EXPECT_FALSE(WBS_EntryIndex(root).Fits(other));
}

TEST(BudgetTree, GetParentFindsCollectorsOfTheSubtreeOnly) {
    WBS_Collector root;
    root.SetId(1);
    auto phase = Collector(2);
    auto deeper = Collector(3);
    phase->Add(Entry(0, "3", 1.0));
    phase->Add(deeper);
    root.Add(phase);
    // The root's own id finds the root.
    EXPECT_EQ(root.GetParent(1), &root);
    // Id 3 finds the collector deeper, not the line with task id "3".
    EXPECT_EQ(root.GetParent(3), deeper.get());
    EXPECT_EQ(root.GetParent(9), nullptr);
}

TEST(BudgetTree, RefusesAMissingChildAndCountsRowsInSixteenBits) {
    WBS_Collector root;
    // A null child is refused.
    EXPECT_EQ(ErrorOf([&] { root.Add(nullptr); }), ErrorNumber::ObjectNotSet);
    for (int i = 0; i < 32766; ++i) root.Add(Entry(4, "", 1.0));
    // 32,766 lines plus the root's own row make 32,767, the largest 16-bit count.
    EXPECT_EQ(root.LineItemCount(), 32767);
    root.Add(Entry(4, "", 1.0));
    // Adding one more line succeeds, but counting then raises Overflow.
    EXPECT_EQ(ErrorOf([&] { root.LineItemCount(); }), ErrorNumber::Overflow);
}


TEST(BudgetTree, LoadsCollectorsThenTheEntriesNotHeldBack) {
    WBS_Collector root = LoadedFrom<WBS_Collector>(test::FixtureDatabasePath());
    EXPECT_EQ(root.Id(), 1);
    EXPECT_EQ(root.Descriptor(), "Project Budget");
    ASSERT_EQ(root.Count(), 2);
    EXPECT_EQ(root.Item(2)->Descriptor(), "Other");
    EXPECT_EQ(root.LineItemCount(), 3 + 6 + 4);
    EXPECT_EQ(root.Budget(), 27600.0 + 7500.0);
    // Task 7's row is held back, so it is not in the loaded tree.
    EXPECT_EQ(root.FindDataEntry(0, "7"), nullptr);
    EXPECT_EQ(root.FindDataEntry(0, "3")->Budget(), 9600.0);
    EXPECT_EQ(root.FindDataEntry(5, "")->Descriptor(), "Recognition");
    // Loaded entries start unlocked.
    EXPECT_FALSE(root.FindDataEntry(1, "")->IsLocked());

    // A deferred task's row joins the tree when its task is added.
    SqliteScenarioDatabase database(test::FixtureDatabasePath());
    // Reads task 7's deferred row and adds it. front() relies on the fixture holding such a row.
    root.LoadWBS_DataEntry(database.ReadWhere("WBS_DE", "TaskId", Variant(std::string("7"))).front());
    EXPECT_EQ(root.FindDataEntry(0, "7")->Budget(), 1200.0);
}

TEST(BudgetTree, TheLaterRootRowWinsAndAnOrphanRowIsRefused) {
    // Both rows have parent −1, and the later one becomes the root.
    WBS_Collector twoRoots = LoadedFrom<WBS_Collector>(test::ScenarioFromSql("two_roots", R"(
        INSERT INTO WBS (Id, Parent, Descriptor) VALUES (1, -1, 'First'), (8, -1, 'Second');)"));
    EXPECT_EQ(twoRoots.Id(), 8);
    EXPECT_EQ(twoRoots.Descriptor(), "Second");

    struct Case {
        const char* name;
        const char* rows;
    };
    // The orphan node names parent 2 and the orphan entry names parent 9, and neither parent
    // exists.
    for (const Case& c : {Case{"orphan_node", "INSERT INTO WBS (Id, Parent, Descriptor) VALUES (1, -1, 'Root'), (3, 2, 'Orphan');"},
                          Case{"orphan_entry", "INSERT INTO WBS (Id, Parent, Descriptor) VALUES (1, -1, 'Root');"
                                               "INSERT INTO WBS_DE (Kind, Descriptor, Budget, Parent, DeferLoad) VALUES (4, 'Lost', 1, 9, 0);"}}) {
        std::string path = test::ScenarioFromSql(c.name, c.rows);
        EXPECT_EQ(ErrorOf([&] { LoadedFrom<WBS_Collector>(path); }), ErrorNumber::ObjectNotSet) << c.name;
    }
}

TEST(BudgetTree, RecordsSurviveWriteReadWriteWithTheirLocks) {
    WBS_Collector root = LoadedFrom<WBS_Collector>(test::FixtureDatabasePath());
    // The plan and spent changes are made before locking, so the copy must carry the amounts and
    // the lock together.
    root.FindDataEntry(5, "")->SetPlanBudget(750.0);
    root.FindDataEntry(0, "1")->SetSpentBudget(123.45);
    root.LockPlanBudget();
    WBS_Collector copy = test::RoundTrip(root);
    EXPECT_EQ(copy.LineItemCount(), root.LineItemCount());
    EXPECT_EQ(copy.FindDataEntry(5, "")->PlanBudget(), 750.0);
    EXPECT_EQ(copy.FindDataEntry(0, "1")->SpentBudget(), 123.45);
    // The root's lock reached this entry too, and it survives the round trip.
    EXPECT_TRUE(copy.FindDataEntry(3, "")->IsLocked());
}

TEST(BudgetTree, AnEntryRecordOfVersionOneReadsUnlocked) {
    auto entry = Entry(2, "", 1500.0, 900.0);
    // The entry is locked, so its record carries a set lock flag.
    entry->LockPlanBudget();
    std::vector<uint8_t> bytes = test::RecordBytes(*entry);
    // Make it a version 1.0 record: its version is the single float after the class name, and
    // the lock flag (4 bytes) is its last value.
    const std::vector<uint8_t> two = {0x04, 0x00, 0x00, 0x00, 0x00, 0x40};
    auto version = std::search(bytes.begin(), bytes.end(), two.begin(), two.end());
    ASSERT_NE(version, bytes.end());
    *(version + 5) = 0x3F;
    *(version + 4) = 0x80;
    // The trailing lock value is dropped.
    bytes.resize(bytes.size() - 4);
    WBS_DataEntry old;
    // Locking the target first shows that reading an old record clears the lock rather than
    // leaving it as it was.
    old.LockPlanBudget();
    test::ReadRecord(bytes, old);
    EXPECT_FALSE(old.IsLocked());
    // The plan and the kind still read correctly from the shortened record.
    EXPECT_EQ(old.PlanBudget(), 900.0);
    EXPECT_EQ(old.Kind(), 2);
}

}  // namespace
}  // namespace qm
