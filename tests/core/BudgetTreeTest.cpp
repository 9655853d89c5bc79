/*
 * Tests the budget tree, in which WBS_Collector nodes hold nested collectors and WBS_DataEntry
 * leaves. Collectors total budget, plan and spent amounts through every level, count rows, lock
 * plan budgets down the tree, spot entries planned at zero, and search depth-first for entries and
 * for collectors by id. Two helpers build nodes with just the fields a test needs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/WBS_Collector.h"
#include "core/WBS_DataEntry.h"
#include "tests/support/ErrorOf.h"

namespace qm {
namespace {

using test::ErrorOf;

// plan defaults to 0, which the tree treats as unplanned.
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
    // An empty collector still counts one row, its own.
    EXPECT_EQ(root.LineItemCount(), 1);
    EXPECT_FALSE(root.AreUnplannedItems());
    // A search in an empty tree returns null rather than failing.
    EXPECT_EQ(root.FindDataEntry(0, ""), nullptr);
}

TEST(BudgetTree, TotalsCarrySinglePrecisionAtEveryLevel) {
    WBS_Collector root;
    auto phase = Collector(2);
    phase->Add(Entry(4, "", 0.1));
    phase->Add(Entry(4, "", 0.2));
    root.Add(phase);
    // 0.1 + 0.2 summed in single precision gives the float nearest 0.3, which widens to
    // 0.30000001192092896.
    EXPECT_EQ(phase->Budget(), 0.30000001192092896);
    root.Add(Entry(4, "", 1e-9));
    // The root rounds again: a tiny amount vanishes in a single-float total.
    EXPECT_EQ(root.Budget(), 0.30000001192092896);
    // Rows: the root, the phase, the phase's two entries and the root's own entry, 5 in all.
    EXPECT_EQ(root.LineItemCount(), 5);
}

TEST(BudgetTree, LockFreezesPlanBudgetsOnlyAndForGood) {
    WBS_Collector root;
    auto phase = Collector(2);
    auto entry = Entry(5, "", 100.0, 250.0);
    phase->Add(entry);
    root.Add(phase);
    // Locking at the root reaches the entry nested inside the phase.
    root.LockPlanBudget();
    EXPECT_TRUE(entry->IsLocked());
    // After the lock only SetPlanBudget is ignored; budget and spent still change, and the root's
    // totals follow them.
    entry->SetPlanBudget(500.0);
    entry->SetBudget(300.0);
    entry->SetSpentBudget(40.0);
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
    // Locking an entry planned at zero still leaves it counted as unplanned.
    entry->LockPlanBudget();
    EXPECT_TRUE(root.AreUnplannedItems());

    WBS_Collector planned;
    planned.Add(Entry(1, "", 10.0, 10.0));
    // An empty collector adds no unplanned item.
    planned.Add(Collector(3));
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
    // The search is depth-first, so the entry inside the phase wins over the root's later direct
    // child with the same kind and id.
    EXPECT_EQ(root.FindDataEntry(0, "T1"), first.get());
    // Task ids match case-sensitively.
    EXPECT_EQ(root.FindDataEntry(0, "t1"), nullptr);
    EXPECT_EQ(root.FindDataEntry(1, "T1"), nullptr);
    EXPECT_EQ(root.FindDataEntry(3, "")->Budget(), 5.0);
}

TEST(BudgetTree, GetParentFindsCollectorsOfTheSubtreeOnly) {
    WBS_Collector root;
    root.SetId(1);
    auto phase = Collector(2);
    auto deeper = Collector(3);
    phase->Add(Entry(0, "3", 1.0));
    phase->Add(deeper);
    root.Add(phase);
    // GetParent matches collectors by id, including the one it is called on; the entry with task
    // id "3" is not a candidate.
    EXPECT_EQ(root.GetParent(1), &root);
    EXPECT_EQ(root.GetParent(3), deeper.get());
    EXPECT_EQ(root.GetParent(9), nullptr);
}

TEST(BudgetTree, RefusesAMissingChildAndCountsRowsInSixteenBits) {
    WBS_Collector root;
    // A null child raises ObjectNotSet.
    EXPECT_EQ(ErrorOf([&] { root.Add(nullptr); }), ErrorNumber::ObjectNotSet);
    // 32766 entries plus the root make 32767, the int16 maximum; one more makes LineItemCount
    // raise Overflow instead of wrapping.
    for (int i = 0; i < 32766; ++i) root.Add(Entry(4, "", 1.0));
    EXPECT_EQ(root.LineItemCount(), 32767);
    root.Add(Entry(4, "", 1.0));
    EXPECT_EQ(ErrorOf([&] { root.LineItemCount(); }), ErrorNumber::Overflow);
}

}  // namespace
}  // namespace qm
