#include "simulation/ProjectPlanBudget.h"

#include <optional>

#include "planning/BudgetPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "project/BudgetBounds.h"
#include "project/WBS_Collector.h"
#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"
#include "simulation/Project.h"
#include "workforce/Training.h"

namespace qm {

void CalculateProjectPlanBudget(Project& project) {
    if (!project.WBS()) return;
    // Gathered at the first labour leaf, so a tree without one never prices the resource plan.
    std::optional<ResourcePlanTaskCosts> labourCosts;
    const PlanBudgetSources sources{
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
    CalculatePlanBudget(*project.WBS(), sources);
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
    return "The \"" + unheld->column + "\" of \"" + unheld->collector->Descriptor() +
           "\" adds up past 3.4E+38 either way, the most a budget's total can hold; the Budget tab shows it as past that. "
           "A risk's cost now takes at most " + NumberToText(kLargestRiskImpact) + ", the recognition at most " +
           NumberToText(kLargestRecognition) + ".";
}

}  // namespace qm
