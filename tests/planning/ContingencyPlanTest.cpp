/*
 * Tests the contingency (risk) plan. RiskRowTexts turns one Risk into seven display columns, and
 * ContingencyNetTotals sums net cost and net schedule over a RiskList; a net figure is the
 * probability percent times the impact. RiskEntryForRow maps a grid row to an entry number. The
 * RiskForm functions carry dialog text into a Risk: RiskFormFor fills a form, RiskOkEnabled and
 * CheckRiskForm judge it, and ApplyRiskForm stores it and reports added, changed or cancelled. One
 * test also runs CalculateProjectPlanBudget and ListBudgetItems on the fixture to check that large
 * contingencies stay finite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "planning/BudgetPlan.h"
#include "planning/ContingencyPlan.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

// A schedule impact is set, and the risk marked as on the critical path, only when a positive
// schedule is given. Otherwise the risk stays off the path.
std::shared_ptr<Risk> RiskOf(int16_t probability, double cost, double schedule = 0.0) {
    auto risk = std::make_shared<Risk>();
    risk->SetEventId("Event");
    risk->SetProbability(probability);
    risk->SetCostImpact(cost);
    if (schedule > 0) {
        risk->SetOnCriticalPath(true);
        risk->SetScheduleImpact(schedule);
    }
    return risk;
}

TEST(ContingencyPlan, RowsShowNetImpactsAndTheTotalsStartWithNoCost) {
    RiskList plan;
    // An empty plan totals its cost to "$" with no digits, and its schedule to "0 weeks".
    EXPECT_EQ(ContingencyNetTotals(plan).cost, "$");
    EXPECT_EQ(ContingencyNetTotals(plan).schedule, "0 weeks");

    plan.Add(RiskOf(60, 1000, 3));
    plan.Add(RiskOf(20, 333.33));
    plan.Item(2)->SetAction("Hire a contractor");
    // The net columns are 60% of $1000 = $600 and 60% of 3 weeks = 1.8 weeks. The action column is
    // empty.
    const std::array<std::string, 7> onPath = {"Event", "60%", "$1000", "3 weeks", "$600", "1.8 weeks", ""};
    // 20% of 333.33 is 66.666, shown as "$66.67". An off-path risk shows "0 weeks" for both
    // schedule columns.
    const std::array<std::string, 7> offPath = {"Event", "20%", "$333.33", "0 weeks", "$66.67", "0 weeks", "Hire a contractor"};
    EXPECT_EQ(RiskRowTexts(*plan.Item(1)), onPath);
    EXPECT_EQ(RiskRowTexts(*plan.Item(2)), offPath);
    // The total cost is 600 + 66.666, shown as 666.67. Only the on-path risk adds to the schedule
    // total, so it stays 1.8.
    EXPECT_EQ(ContingencyNetTotals(plan).cost, "$666.67");
    EXPECT_EQ(ContingencyNetTotals(plan).schedule, "1.8 weeks");
}

// A full plan of the largest impacts the dialog takes, at 80 %, still totals to numbers, in the
// plan and in the budget tree's single-precision totals; a larger impact is refused, as twenty of
// it would overflow those totals.
TEST(ContingencyPlan, AFullPlanOfTheLargestImpactsStillTotalsToNumbers) {
    // Probability index 3 is 80%, so twenty entries of 1e37 total 20 × 0.8 × 1e37 = 1.6e38. That
    // is below the single-precision maximum of about 3.4e38. An impact of 1e38 is refused
    // outright, so that plan stays empty and its totals are blank.
    const struct {
        const char* impact;
        bool taken;
        const char* cost;
        const char* schedule;
    } cases[] = {{"1e37", true, "$1.6E+38", "1.6E+38 weeks"}, {"1e38", false, "$", "0 weeks"}};
    for (const auto& c : cases) {
        test::RunFixture f;
        RiskList& plan = *f.project->RisksPlan();
        for (int entry = 1; entry <= 20; ++entry) {
            auto risk = std::make_shared<Risk>();
            RiskForm form;
            form.event = "Event";
            form.probabilityIndex = 3;
            form.cost = c.impact;
            form.onCriticalPath = true;
            form.schedule = c.impact;
            // Only an accepted fresh risk returns RiskAdded and is added.
            if (ApplyRiskForm(form, *risk) == RiskAdded) plan.Add(risk);
        }
        EXPECT_EQ(plan.Count(), c.taken ? 20 : 0) << c.impact;
        EXPECT_EQ(ContingencyNetTotals(plan).cost, c.cost) << c.impact;
        EXPECT_EQ(ContingencyNetTotals(plan).schedule, c.schedule) << c.impact;
        // The contingency now feeds the fixture's budget tree, so listing it must raise nothing,
        // and the root's plan column must not show "$INF".
        CalculateProjectPlanBudget(*f.project);
        std::vector<BudgetLine> lines;
        EXPECT_EQ(test::ErrorOf([&] { lines = ListBudgetItems(*f.project->WBS()); }), 0) << c.impact;
        ASSERT_FALSE(lines.empty()) << c.impact;
        EXPECT_NE(lines.front().texts[3], "$INF") << c.impact;
    }
}

TEST(ContingencyPlan, RowsOpenTheirEntryOrANewOneAfterTheLast) {
    struct Case {
        int32_t row, count, entry;
    };
    // Rows 3 to 22 open entry row−2 when that entry exists, for example row 4 of 2 entries gives
    // entry 2. Past the last entry they open count+1, the new one (row 15 of 2 gives 3). Rows
    // outside 3 to 22 give 0.
    for (const Case c : {Case{0, 0, 0}, Case{2, 5, 0}, Case{3, 0, 1}, Case{3, 2, 1}, Case{4, 2, 2}, Case{15, 2, 3},
                         Case{22, 19, 20}, Case{22, 20, 20}, Case{23, 2, 0}, Case{23, 20, 0}}) {
        EXPECT_EQ(RiskEntryForRow(c.row, c.count), c.entry) << "row " << c.row << " of " << c.count;
    }
}

// A fresh risk shows probability index 0 and "0" in both impact boxes. OK stays off until an event
// is typed.
TEST(RiskForm, ANewEntryStartsAt20PercentWithZerosAndOKWaitsForItsEvent) {
    Risk fresh;
    RiskForm form = RiskFormFor(fresh);
    EXPECT_EQ(form.probabilityIndex, 0);
    EXPECT_EQ(form.cost, "0");
    EXPECT_EQ(form.schedule, "0");
    EXPECT_FALSE(form.onCriticalPath);
    EXPECT_FALSE(RiskOkEnabled(form));
    form.event = "Key developer leaves";
    EXPECT_TRUE(RiskOkEnabled(form));
    // An empty schedule box keeps OK off, ticked or not.
    form.schedule.clear();
    EXPECT_FALSE(RiskOkEnabled(form));
    form.onCriticalPath = true;
    EXPECT_FALSE(RiskOkEnabled(form));

    // 80% maps to index 3, while 50%, a probability the form does not offer, falls back to index
    // 0.
    EXPECT_EQ(RiskFormFor(*RiskOf(80, 10)).probabilityIndex, 3);
    EXPECT_EQ(RiskFormFor(*RiskOf(50, 10)).probabilityIndex, 0);
}

TEST(RiskForm, RefusesImpactsThatAreNoNumberAboveZero) {
    struct Case {
        std::string cost;
        bool onPath;
        std::string schedule;
        RiskRefusal refusal;
    };
    // The cost is checked first and must be a finite number above zero with nothing trailing it.
    // The schedule is checked only when ticked, so "x" passes unticked. 1e37 is the largest impact
    // taken, and anything just above it is refused, for cost and schedule alike.
    const Case cases[] = {
        {"1500", false, "x", RiskRefusal::None},       {"1500", true, "2.5", RiskRefusal::None},
        {"0", false, "1", RiskRefusal::CostImpact},     {"-5", false, "1", RiskRefusal::CostImpact},
        {"abc", false, "1", RiskRefusal::CostImpact},   {"1e999", false, "1", RiskRefusal::CostImpact},
        {"12abc", false, "1", RiskRefusal::CostImpact}, {"1500", true, "0", RiskRefusal::ScheduleImpact},
        {"1500", true, "x", RiskRefusal::ScheduleImpact}, {"1500", true, "-1e999", RiskRefusal::ScheduleImpact},
        {"0", true, "0", RiskRefusal::CostImpact},
        // The largest impact the totals can sum twenty times over, and just past it.
        {"1e37", true, "1e37", RiskRefusal::None},
        {"1.0000000000001e37", false, "1", RiskRefusal::CostImpact},
        {"1e37", true, "1.0000000000001e37", RiskRefusal::ScheduleImpact},
    };
    for (const Case& c : cases) {
        RiskForm form;
        form.event = "E";
        form.cost = c.cost;
        form.onCriticalPath = c.onPath;
        form.schedule = c.schedule;
        EXPECT_EQ(CheckRiskForm(form), c.refusal) << c.cost << " / " << c.schedule;
    }
}

// The cost " 1000 " is trimmed, and index 2 is stored as 60%. A risk that has been stored once
// reports RiskChanged on the next apply.
TEST(RiskForm, OKStoresTheFormAndTellsANewEntryFromAChangedOne) {
    Risk risk;
    RiskForm form = RiskFormFor(risk);
    form.event = "Vendor late";
    form.probabilityIndex = 2;
    form.cost = " 1000 ";
    form.onCriticalPath = true;
    form.schedule = "3";
    form.action = "Second source";
    EXPECT_EQ(ApplyRiskForm(form, risk), RiskAdded);
    EXPECT_EQ(risk.EventId(), "Vendor late");
    EXPECT_EQ(risk.Probability(), 60);
    EXPECT_EQ(risk.CostImpact(), 1000.0);
    EXPECT_EQ(risk.ScheduleImpact(), 3.0);
    EXPECT_EQ(risk.Action(), "Second source");

    // Unticked, a typed schedule is neither checked nor kept.
    form.onCriticalPath = false;
    // Unticked, the stored schedule becomes 0 even though "7" was typed.
    form.schedule = "7";
    EXPECT_EQ(ApplyRiskForm(form, risk), RiskChanged);
    EXPECT_FALSE(risk.OnCriticalPath());
    EXPECT_EQ(risk.ScheduleImpact(), 0.0);

    // A refused form reports RiskCancelled and leaves the risk's stored cost at 1000.
    form.cost = "0";
    EXPECT_EQ(ApplyRiskForm(form, risk), RiskCancelled);
    EXPECT_EQ(risk.CostImpact(), 1000.0);
}

}  // namespace
}  // namespace qm
