#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/ScenarioGenerator.h"
#include "planning/BudgetPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "project/Skills.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"
#include "tests/simrun/SimRun.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/Resources.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// The reference the budget tab's plan budgets must keep to the cent: the labour of a task
// priced by going through the whole resource plan, every row's rate looked up again, for each
// labour leaf.
int32_t RowCostByScan(const Project& project, const ResourcePlanLineItem& row, const std::string& taskId) {
    int16_t rate = 0;
    if (!row.ResourceName().empty())
        if (auto worker = project.Resources()->Worker(row.ResourceName()))
            rate = ToInt16(static_cast<double>(worker->WeeklyCost()) * worker->Availability());
    if (rate == 0) rate = project.Skills()->Item(row.SkillId())->DefaultCost();
    int32_t cost = 0;
    for (const auto& action : row) {
        const int16_t ids = action->TaskCount();
        for (int16_t i = 1; i <= ids; ++i)
            if (action->TaskItem(i) == taskId) cost = ToInt32(cost + static_cast<double>(rate) / ids);
    }
    return cost;
}

int32_t PlanCostByScan(const Project& project, const std::string& taskId) {
    int32_t cost = 0;
    for (const auto& row : *project.ResourcePlan()) cost = AddInt32(cost, RowCostByScan(project, *row, taskId));
    return cost;
}

void PriceByScan(Project& project) {
    const PlanBudgetSources sources{
        [&](const std::string& taskId) { return PlanCostByScan(project, taskId); },
        [&] { return project.EducationPlan()->Cost(*project.Training()); },
        [&] { return project.StakeholderPlan()->Cost(); },
        [&] {
            double total = 0;
            for (const auto& risk : *project.RisksPlan()) total += risk->NetCostImpact();
            return total;
        },
    };
    CalculatePlanBudget(*project.WBS(), sources);
}

struct Leaf {
    WBS_DataEntry* entry;
    int32_t kind;
    std::string taskId;
};

void CollectLeaves(const WBS_Collector& collector, std::vector<Leaf>& leaves) {
    for (const auto& child : collector) {
        if (child->ClassName() == "WBS_Collector") {
            CollectLeaves(static_cast<const WBS_Collector&>(*child), leaves);
        } else {
            auto& entry = static_cast<WBS_DataEntry&>(*child);
            leaves.push_back({&entry, entry.Kind(), entry.TaskId()});
        }
    }
}

// Every leaf's plan budget after pricing the tree from nothing: zeroed first, so that a leaf
// the pricing missed cannot keep the other computation's figure.
std::vector<double> PlanBudgets(const std::vector<Leaf>& leaves, const auto& price) {
    for (const Leaf& leaf : leaves) leaf.entry->SetPlanBudget(0);
    price();
    std::vector<double> budgets;
    for (const Leaf& leaf : leaves) budgets.push_back(leaf.entry->PlanBudget());
    return budgets;
}

// Prices the project both ways and compares every leaf; returns the total labour planned.
double ExpectSamePlanBudgets(Project& project, const std::string& scenario) {
    std::vector<Leaf> leaves;
    CollectLeaves(*project.WBS(), leaves);
    const std::vector<double> byScan = PlanBudgets(leaves, [&] { PriceByScan(project); });
    const std::vector<double> computed = PlanBudgets(leaves, [&] { CalculateProjectPlanBudget(project); });
    double labour = 0;
    for (size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(computed[i], byScan[i]) << scenario << ": leaf of kind " << leaves[i].kind << ", task '" << leaves[i].taskId << "'";
        if (leaves[i].kind == WBS_DataEntry::Labor) labour += computed[i];
    }
    return labour;
}

simrun::SimRunOptions StartOf(const std::string& database) {
    simrun::SimRunOptions options;
    options.database = database;
    options.randomize = false;
    options.seed = 1;
    return options;
}

TEST(PlanBudgetIdentity, GeneratedScenariosOfSeveralSizes) {
    for (auto [tasks, workers] : {std::pair{40, 7}, std::pair{250, 50}, std::pair{1000, 200}}) {
        simrun::SimRun run(StartOf(bench::GeneratedScenario(tasks, workers)));
        run.Start();
        EXPECT_GT(ExpectSamePlanBudgets(run.CurrentProject(), std::to_string(tasks) + "x" + std::to_string(workers)), 0);
    }
}

// The generated plan rewritten so that weeks share their rate among several ids, rows share
// tasks and rates do not divide evenly: every rounding of the sums shows.
TEST(PlanBudgetIdentity, SharedWeeksAndUnevenRates) {
    simrun::SimRun run(StartOf(bench::GeneratedScenario(250, 50)));
    run.Start();
    Project& project = run.CurrentProject();
    for (int32_t w = 1; w <= project.Resources()->Count(); ++w) {
        Worker& worker = *project.Resources()->Item(w);
        // Every seventh worker's rate rounds to 0, so its row falls back on the skill's cost.
        worker.SetAvailability(w % 7 == 0 ? 0.0001 : 0.3 + 0.0137 * w);
    }
    project.ResourcePlan()->Item(3)->SetResourceName("Nobody on the pool");
    for (const auto& row : *project.ResourcePlan()) {
        for (const auto& action : *row) {
            if (action->Action() != ResourcePlanAction::WorkOnTasks) continue;
            const std::string id = action->Task();
            const std::string next = std::to_string(std::stoi(id) + 1);
            // Two ids, or four: the task twice around an empty id and the next lane's task.
            action->SetTask(std::stoi(id) % 2 ? id + ", " + next + "," + id : id + "," + next);
        }
    }
    EXPECT_GT(ExpectSamePlanBudgets(project, "shared weeks"), 0);
}

TEST(PlanBudgetIdentity, DemoCourseWithItsFullPlan) {
    simrun::SimRun run(StartOf(test::BuildScenario("plan-budget-demo.db", {"data/scenarios/demo.sql"})));
    run.Start();
    EXPECT_GT(ExpectSamePlanBudgets(run.CurrentProject(), "demo course"), 0);
}

}  // namespace
}  // namespace qm
