#include "planning/ResourcePlanTaskCosts.h"

#include "planning/ResourcePlan.h"
#include "runtime/Numeric.h"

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

int32_t ResourcePlanTaskCosts::TaskCost(const std::string& taskId) const {
    const auto found = shares_.find(taskId);
    if (found == shares_.end()) return 0;
    int32_t cost = 0;
    int32_t rowCost = 0;
    const std::vector<Share>& shares = found->second;
    for (size_t i = 0; i < shares.size(); ++i) {
        rowCost = ToInt32(rowCost + shares[i].amount);
        const bool rowEnds = i + 1 == shares.size() || shares[i + 1].row != shares[i].row;
        if (rowEnds) {
            cost = AddInt32(cost, rowCost);
            rowCost = 0;
        }
    }
    return cost;
}

}  // namespace qm
