#include "simulation/ProjectPlanBudget.h"

#include "planning/BudgetPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "project/WBS_Collector.h"
#include "simulation/Project.h"
#include "workforce/Training.h"

namespace qm {

void CalculateProjectPlanBudget(Project& project) {
    if (!project.WBS()) return;
    const PlanBudgetSources sources{
        [&](const std::string& taskId) {
            return project.ResourcePlan() ? project.ResourcePlan()->TaskCost(project, taskId) : 0;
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
