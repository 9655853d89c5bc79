/*
 * Tests how the budget tree is priced, listed and searched. CalculatePlanBudget walks a root
 * collector, nested collectors included, and sets each leaf's plan budget from the
 * PlanBudgetSources that fit its kind; locked leaves are skipped. UnpricedLines reports the lines
 * that cannot be priced without setting anything, and ListBudgetItems flattens the tree into
 * formatted rows. Leaf and Sources build the inputs. The failure tests swap one source for a
 * raising one and check that the other lines are still priced before a single joined error is
 * raised.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "planning/BudgetPlan.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/RuntimeError.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

// The descriptor is "Kind <kind> <taskId>", so a leaf with an empty task id ends in a blank. The
// failure messages below quote it with that blank.
std::shared_ptr<WBS_DataEntry> Leaf(int32_t kind, const std::string& taskId, double budget, double plan = 0.0) {
    auto entry = std::make_shared<WBS_DataEntry>();
    entry->SetKind(kind);
    entry->SetDescriptor("Kind " + std::to_string(kind) + " " + taskId);
    entry->SetTaskId(taskId);
    entry->SetBudget(budget);
    entry->SetPlanBudget(plan);
    return entry;
}

// The labour lookup captures the map by value, so the sources stay valid after the argument is
// gone; an id missing from the map prices at 0. The three fixed figures fall, in order, to
// education (2800), stakeholders (500) and contingency (1234.56), as the first test's expectations
// show.
PlanBudgetSources Sources(std::map<std::string, int32_t> labour) {
    return {[labour](const std::string& id) { return labour.count(id) ? labour.at(id) : 0; },
            [] { return 2800; }, [] { return 500; }, [] { return 1234.56; }};
}

// Kind 0 prices by task id through the labour lookup, and kinds 1 to 3 take their source figures.
// Kinds 4 and 7 plan their own budget (700 and 1.5), and kind 5 keeps the plan figure it already
// holds (250).
TEST(BudgetPlan, PricesEachLeafByItsKind) {
    WBS_Collector root;
    // Task "9" is not in the labour map, so that line plans 0 and not its budget of 100.
    auto labour = Leaf(0, "3", 9600), unplanned = Leaf(0, "9", 100), education = Leaf(1, "", 2000),
         stakeholders = Leaf(2, "", 1500), contingency = Leaf(3, "", 3000), fixed = Leaf(4, "", 700),
         recognition = Leaf(5, "", 1000, 250), other = Leaf(7, "", 1.5);
    // Half the leaves sit in a nested collector, so the walk must descend into groups as well as
    // price root children.
    auto group = std::make_shared<WBS_Collector>();
    for (const auto& leaf : {labour, unplanned, education, stakeholders}) group->Add(leaf);
    root.Add(group);
    for (const auto& leaf : {contingency, fixed, recognition, other}) root.Add(leaf);

    // Task "3" is looked up in the map and gives 4800; the budget of 9600 is not used.
    CalculatePlanBudget(root, Sources({{"3", 4800}}));
    const std::pair<std::shared_ptr<WBS_DataEntry>, double> expected[] = {
        {labour, 4800}, {unplanned, 0},   {education, 2800},  {stakeholders, 500},
        {contingency, 1234.56}, {fixed, 700}, {recognition, 250}, {other, 1.5},
    };
    for (const auto& [leaf, plan] : expected) EXPECT_EQ(leaf->PlanBudget(), plan) << leaf->Descriptor();

    // Locked leaves keep their plan budgets while the plans change.
    root.LockPlanBudget();
    // The labour source now says 1 for task "3", but the locked leaf stays at 4800.
    CalculatePlanBudget(root, Sources({{"3", 1}}));
    EXPECT_EQ(labour->PlanBudget(), 4800);
}

// A line that cannot be priced plans nothing, not a figure of the plan before, and every other
// line, before it or after it, in its collector or another, is priced all the same; the failure
// is raised once they are.
TEST(BudgetPlan, ALineThatCannotBePricedStopsNoOtherLine) {
    // The test runs once for each source that can fail. Only the labour case uses task id "1",
    // which the wrapped lookup below refuses.
    for (const int32_t failingKind : {WBS_DataEntry::Labor, WBS_DataEntry::Training, WBS_DataEntry::StakeholderRelations}) {
        WBS_Collector root;
        // The failing leaf starts with a plan of 4800 and `first` with a plan of 1. The checks
        // below then show that both figures are replaced: by 0 and by 700.
        auto first = Leaf(0, "2", 100, 1), failing = Leaf(failingKind, failingKind == 0 ? "1" : "", 3200, 4800),
             sameGroup = Leaf(0, "3", 100), education = Leaf(1, "", 2000), stakeholders = Leaf(2, "", 1500),
             contingency = Leaf(3, "", 3000), fixed = Leaf(4, "", 700);
        auto labour = std::make_shared<WBS_Collector>();
        for (const auto& leaf : {first, failing, sameGroup}) labour->Add(leaf);
        root.Add(labour);
        // A leaf of the failing kind is left out here because the failing leaf already stands for
        // that kind inside the labour group.
        for (const auto& leaf : {education, stakeholders, contingency, fixed})
            if (leaf->Kind() != failingKind) root.Add(leaf);

        PlanBudgetSources sources = Sources({{"2", 700}, {"3", 900}});
        const auto fail = [] { Raise(ErrorNumber::Overflow, "PlanBudgetSources", "This line cannot be priced"); };
        if (failingKind == WBS_DataEntry::Labor)
            sources.labourCost = [priced = sources.labourCost, fail](const std::string& id) {
                if (id == "1") fail();
                return priced(id);
            };
        // The explicit int32_t return type gives the lambda the signature the source needs, since
        // fail() returns nothing; the `return 0` is never reached.
        if (failingKind == WBS_DataEntry::Training) sources.educationCost = [fail]() -> int32_t { fail(); return 0; };
        if (failingKind == WBS_DataEntry::StakeholderRelations)
            sources.stakeholderCost = [fail]() -> int32_t { fail(); return 0; };

        std::string message;
        // ErrorOf returns the raised error number and writes the raised text into `message`.
        EXPECT_EQ(test::ErrorOf([&] { CalculatePlanBudget(root, sources); }, &message), ErrorNumber::Overflow) << failingKind;
        // A labour line is named by its descriptor and "(task 1)". The other kinds have no task,
        // so only the quoted descriptor, with its trailing blank, appears.
        const std::string line = failingKind == WBS_DataEntry::Labor ? "\"Kind 0 1\" (task 1)"
                                                                      : "\"Kind " + std::to_string(failingKind) + " \"";
        // The message is the pricing prefix, "plans $0.", then the text the source raised.
        EXPECT_EQ(message, "The budget line " + line + " could not be priced and plans $0. This line cannot be priced")
            << failingKind;
        EXPECT_EQ(failing->PlanBudget(), 0) << failingKind;
        const std::pair<std::shared_ptr<WBS_DataEntry>, double> priced[] = {
            {first, 700}, {sameGroup, 900}, {education, 2800}, {stakeholders, 500}, {contingency, 1234.56}, {fixed, 700}};
        // The leaf of the failing kind was never added on its own, so its expected figure is
        // skipped.
        for (const auto& [leaf, plan] : priced) {
            if (leaf->Kind() != failingKind) EXPECT_EQ(leaf->PlanBudget(), plan) << failingKind << ": " << leaf->Descriptor();
        }
    }
}

// Every line that cannot be priced is named with its task and why; before a week locks them,
// the unlocked ones are told with the figure they keep, and a locked line is no longer asked.
TEST(BudgetPlan, EachLineThatCannotBePricedIsNamedAndSoIsItsLock) {
    WBS_Collector root;
    // rowFails starts at 350 and lockedFails at 800; lockedFails is locked before any pricing.
    auto priced = Leaf(0, "2", 100), rowFails = Leaf(0, "7", 100, 350), sumFails = Leaf(0, "14", 100),
         lockedFails = Leaf(0, "9", 100, 800);
    lockedFails->LockPlanBudget();
    for (const auto& leaf : {priced, rowFails, sumFails, lockedFails}) root.Add(leaf);
    PlanBudgetSources sources = Sources({{"2", 700}});
    // Tasks 7, 14 and 9 all raise. Task 9 belongs to the locked leaf, so it should never be asked.
    sources.labourCost = [priced = sources.labourCost](const std::string& id) {
        if (id == "7") Raise(ErrorNumber::Overflow, "", "Row 2 of the resource plan cannot be priced.");
        if (id == "14" || id == "9") Raise(ErrorNumber::Overflow, "", "Past the bound.");
        return priced(id);
    };

    // Only unlocked failures are listed, each with the figure it holds now ($350, $0). The locked
    // task 9 is absent.
    const std::vector<std::string> beforeLock = UnpricedLines(root, sources);
    EXPECT_EQ(beforeLock, (std::vector<std::string>{
                              "The budget line \"Kind 0 7\" (task 7) could not be priced and is locked at $350. Row 2 "
                              "of the resource plan cannot be priced.",
                              "The budget line \"Kind 0 14\" (task 14) could not be priced and is locked at $0. Past "
                              "the bound."}));
    EXPECT_EQ(rowFails->PlanBudget(), 350) << "telling sets nothing";

    std::string message;
    // The two failures are joined with "\r\n", each saying it plans $0.
    EXPECT_EQ(test::ErrorOf([&] { CalculatePlanBudget(root, sources); }, &message), ErrorNumber::Overflow);
    EXPECT_EQ(message,
              "The budget line \"Kind 0 7\" (task 7) could not be priced and plans $0. Row 2 of the resource plan "
              "cannot be priced.\r\nThe budget line \"Kind 0 14\" (task 14) could not be priced and plans $0. Past "
              "the bound.");
    // The working line is priced, and the locked one keeps 800 although its source would raise.
    EXPECT_EQ(priced->PlanBudget(), 700);
    EXPECT_EQ(lockedFails->PlanBudget(), 800);
    // After the run, the same two unlocked lines still cannot be priced.
    EXPECT_EQ(UnpricedLines(root, sources).size(), 2u);
    // Locking the whole tree leaves nothing that would be asked, so nothing is reported.
    root.LockPlanBudget();
    EXPECT_TRUE(UnpricedLines(root, sources).empty());
}

// Collector rows sum their children. Labor is 3200+4800+9600+3200+3200+3600 = 27600, Other is
// 2000+1500+3000+1000 = 7500, and the root is 35100. Names are indented five blanks per level.
TEST(BudgetPlan, ListsTheFixtureTreeIndentedWithDollars) {
    test::RunFixture f;
    // A non-zero recognition plan shows the plan column rolling up: 12.5 appears on Recognition,
    // Other and the root, formatted without trailing zeros.
    f.project->WBS()->FindDataEntry(WBS_DataEntry::Recognition, "")->SetPlanBudget(12.5);
    const std::vector<BudgetLine> lines = ListBudgetItems(*f.project->WBS());
    const std::vector<std::array<std::string, 5>> expected = {
        {"Project Budget", "", "$35100", "$12.5", "$0"},
        {"     Labor", "", "$27600", "$0", "$0"},
        {"          Requirements", "1", "$3200", "$0", "$0"},
        {"          Design", "2", "$4800", "$0", "$0"},
        {"          Build Core", "3", "$9600", "$0", "$0"},
        {"          Build UI", "4", "$3200", "$0", "$0"},
        {"          Integration", "5", "$3200", "$0", "$0"},
        {"          System Test", "6", "$3600", "$0", "$0"},
        {"     Other", "", "$7500", "$12.5", "$0"},
        {"          Training", "", "$2000", "$0", "$0"},
        {"          Stakeholder Relations", "", "$1500", "$0", "$0"},
        {"          Contingency", "", "$3000", "$0", "$0"},
        {"          Recognition", "", "$1000", "$12.5", "$0"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].texts, expected[i]) << "line " << i + 1;
        // Only the root, Labor and Other rows come from collectors.
        EXPECT_EQ(lines[i].isCollector, i == 0 || i == 1 || i == 8) << "line " << i + 1;
    }
    // The recognition entry is found wherever the scenario puts it; in the fixture, the thirteenth line.
    EXPECT_EQ(lines[12].node, RecognitionEntry(*f.project->WBS()));
}

// An empty root still yields its own row, with an empty name and $0 figures, and has no
// recognition entry.
TEST(BudgetPlan, ARootAloneListsOneLine) {
    WBS_Collector root;
    const std::vector<BudgetLine> lines = ListBudgetItems(root);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].texts, (std::array<std::string, 5>{"", "", "$0", "$0", "$0"}));
    EXPECT_EQ(RecognitionEntry(root), nullptr);
}

// `withTask` is kind 5 but has a task id, so it is passed over. `first` sits inside a group that
// was added before `second`, and it wins, so the search visits a group's children before later
// root children.
TEST(BudgetPlan, RecognitionIsTheFirstKind5LeafWithoutATask) {
    WBS_Collector root;
    auto withTask = Leaf(5, "2", 0), first = Leaf(5, "", 0), second = Leaf(5, "", 0);
    auto group = std::make_shared<WBS_Collector>();
    group->Add(withTask);
    group->Add(first);
    root.Add(group);
    root.Add(second);
    EXPECT_EQ(RecognitionEntry(root), first.get());
}

TEST(BudgetPlan, RecognitionAmountsAreWholeNonNegativeNumbers) {
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    const Case cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"0", 0},  {" 7 ", 7},        {"1E3", 1000},     {"-1", std::nullopt},
        {"abc", std::nullopt},      {"", std::nullopt}, {"$5", std::nullopt}, {"12 5", std::nullopt},
        {"-0.4", std::nullopt},     {"1e400", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecognitionAmount(c.text), c.amount) << c.text;
        EXPECT_EQ(RecognitionValid(c.text), c.amount.has_value()) << c.text;
    }
}

}  // namespace
}  // namespace qm
