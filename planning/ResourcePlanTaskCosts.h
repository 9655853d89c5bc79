#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

class ResourcePlan;
class ResourcePlanContext;

// The planned labour cost of every task of a resource plan, gathered in one pass over the plan:
// each row's weekly rate is priced once and every week's share is filed under the ids the week
// lists. Pricing all labour leaves of the budget tree then grows with the plan, not with the
// plan times the tree. Holds the plan's figures as they were when it was made.
class ResourcePlanTaskCosts {
public:
    // Prices every row's rate, so a row that cannot be priced raises here.
    ResourcePlanTaskCosts(const ResourcePlan& plan, const ResourcePlanContext& project);

    // The task's planned labour: each row shares each week's rate equally among the ids the
    // week lists (an id listed twice counts twice, empty ids take their share to no task) and
    // adds the shares in the order the row holds its actions (not necessarily week order),
    // rounded half to even after every addition; the rows' sums are added in row order. Both
    // sums are 32-bit, since a long task at a high rate goes beyond 32,767 dollars. Ids compare
    // as exact text; a task no week lists costs 0. A sum past 32 bits raises overflow naming
    // the task and the bound.
    int32_t TaskCost(const std::string& taskId) const;

    // The first row (from 0) with which some task's labour adds up past 32 bits, and that task
    // (of several at that row, the least id); none when every task's sum holds.
    std::optional<std::pair<size_t, std::string>> FirstRowPastBound() const;

private:
    struct Share {
        size_t row;
        double amount;
    };
    struct RowCost {
        size_t row;
        int32_t cost;
    };
    // The task's cost in each row that lists it, in row order.
    static std::vector<RowCost> RowCosts(const std::vector<Share>& shares);

    // Each task's shares in the order of the rows, their actions and the ids listed. They are
    // added up when the task is asked for, so a total beyond 32 bits fails that task alone.
    std::unordered_map<std::string, std::vector<Share>> shares_;
};

// What a plan does that cannot be priced, after a verb such as "brings": "the planned labour of
// task 1 past 2147483647 dollars, the most a task's labour sum holds".
std::string LabourPastBoundText(const std::string& taskId);

}  // namespace qm
