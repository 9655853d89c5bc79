#include "simulation/ProjectPlanBudget.h"

#include <optional>

#include "planning/BudgetPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "project/WBS_Collector.h"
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

}  // namespace qm
