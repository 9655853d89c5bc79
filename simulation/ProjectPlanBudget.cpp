#include "simulation/ProjectPlanBudget.h"

#include <cmath>
#include <optional>

#include "planning/BudgetPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "project/BudgetBounds.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"
#include "simulation/Project.h"
#include "workforce/Training.h"

namespace qm {

namespace {

// The bounds a learner's amount now keeps, for the amounts below the collector that pass them:
// a contingency line's risks and the recognition line. An approved or a spent budget has none to
// name; the scenario and the weeks set those.
std::string BoundsPassedBelow(const WBS_Collector& collector) {
    bool risks = false;
    bool recognition = false;
    collector.ForEachDataEntry([&](WBS_DataEntry& entry) {
        const bool past = !(std::fabs(entry.PlanBudget()) <= LargestPlanBudget(entry.Kind(), entry.Budget()));
        risks = risks || (past && entry.Kind() == WBS_DataEntry::Contingency);
        recognition = recognition || (past && entry.Kind() == WBS_DataEntry::Recognition);
    });
    const std::string riskBound = NumberToText(kLargestRiskImpact);
    const std::string recognitionBound = NumberToText(kLargestRecognition);
    if (risks && recognition)
        return " A risk's cost now takes at most " + riskBound + ", the recognition at most " + recognitionBound + ".";
    if (risks) return " A risk's cost now takes at most " + riskBound + ".";
    if (recognition) return " The recognition now takes at most " + recognitionBound + ".";
    return {};
}

// The project's plans as the budget plan prices from them. The labour of every task is gathered
// into `labourCosts` at the first labour leaf, so a tree without one never prices the resource plan.
PlanBudgetSources ProjectSources(Project& project, std::optional<ResourcePlanTaskCosts>& labourCosts) {
    return {
        [&](const std::string& taskId) -> int32_t {
            if (!project.ResourcePlan()) return 0;
            if (!labourCosts) labourCosts.emplace(*project.ResourcePlan(), project);
            return labourCosts->TaskCost(taskId);
        },
        [&] { return project.Training() ? project.EducationPlan()->Cost(*project.Training()) : 0; },
        [&] { return project.StakeholderPlan()->Cost(); },
        [&] {
            double total = 0;
            for (const auto& risk : *project.RisksPlan()) total += risk->NetCostImpact();
            return total;
        },
    };
}

}  // namespace

void CalculateProjectPlanBudget(Project& project) {
    if (!project.WBS()) return;
    std::optional<ResourcePlanTaskCosts> labourCosts;
    CalculatePlanBudget(*project.WBS(), ProjectSources(project, labourCosts));
}

std::vector<std::string> UnpricedPlanLines(Project& project) {
    if (!project.WBS()) return {};
    std::optional<ResourcePlanTaskCosts> labourCosts;
    return UnpricedLines(*project.WBS(), ProjectSources(project, labourCosts));
}

std::string UnheldBudgetTotal(Project& project) {
    if (!project.WBS()) return {};
    // A plan that cannot be priced at all is the Budget tab's to report when it prices it; the
    // totals are then those the session holds.
    try {
        CalculateProjectPlanBudget(project);
    } catch (const RuntimeError&) {
    }
    const std::optional<WBS_Collector::UnheldTotal> unheld = project.WBS()->FindUnheldTotal();
    if (!unheld) return {};
    const bool below = unheld->collector->ExactTotal(unheld->amount) < 0;
    const std::string side = below ? "below -3.4E+38, the least" : "past 3.4E+38, the most";
    return "The \"" + unheld->column + "\" of \"" + unheld->collector->Descriptor() + "\" adds up " + side +
           " a budget's total can hold; the Budget tab shows it as past that." +
           (unheld->column == "Plan Budget" ? BoundsPassedBelow(*unheld->collector) : std::string());
}

}  // namespace qm
