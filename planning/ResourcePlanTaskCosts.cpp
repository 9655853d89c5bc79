#include "planning/ResourcePlanTaskCosts.h"

#include "planning/ResourcePlan.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace qm {

ResourcePlanTaskCosts::ResourcePlanTaskCosts(const ResourcePlan& plan, const ResourcePlanContext& project) {
    size_t row = 0;
    for (const auto& line : plan) {
        const double rate = line->WeeklyRate(project);
        for (const auto& action : *line) {
            const int16_t ids = action->TaskCount();
            // Counted wider than the ids: a count of 32767 would wrap a 16-bit one.
            for (int i = 1; i <= ids; ++i)
                shares_[action->TaskItem(static_cast<int16_t>(i))].push_back({row, rate / ids});
        }
        ++row;
    }
}

std::vector<ResourcePlanTaskCosts::RowCost> ResourcePlanTaskCosts::RowCosts(const std::vector<Share>& shares) {
    std::vector<RowCost> rows;
    int32_t rowCost = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        rowCost = ToInt32(rowCost + shares[i].amount);
        if (i + 1 == shares.size() || shares[i + 1].row != shares[i].row) {
            rows.push_back({shares[i].row, rowCost});
            rowCost = 0;
        }
    }
    return rows;
}

int32_t ResourcePlanTaskCosts::TaskCost(const std::string& taskId) const {
    const auto found = shares_.find(taskId);
    if (found == shares_.end()) return 0;
    // Summed wider, so the bound is told with the task it fails.
    int64_t cost = 0;
    for (const RowCost& row : RowCosts(found->second)) {
        cost += row.cost;
        if (cost > INT32_MAX)
            Raise(ErrorNumber::Overflow, "ResourcePlan.TaskCost", "The resource plan brings " + LabourPastBoundText(taskId));
    }
    return static_cast<int32_t>(cost);
}

std::optional<std::pair<size_t, std::string>> ResourcePlanTaskCosts::FirstRowPastBound() const {
    std::optional<std::pair<size_t, std::string>> first;
    for (const auto& [taskId, shares] : shares_) {
        int64_t cost = 0;
        for (const RowCost& row : RowCosts(shares)) {
            cost += row.cost;
            if (cost <= INT32_MAX) continue;
            if (!first || std::make_pair(row.row, taskId) < *first) first = std::make_pair(row.row, taskId);
            break;
        }
    }
    return first;
}

std::string LabourPastBoundText(const std::string& taskId) {
    return "the planned labour of task " + taskId + " past " + std::to_string(INT32_MAX) +
           " dollars, the most a task's labour sum holds";
}

}  // namespace qm
