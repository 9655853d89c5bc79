#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/RuntimeError.h"

namespace qm {

class ResourcePlan;
class ResourcePlanContext;

// The planned labour cost of every task of a resource plan, gathered in one pass over the plan:
// each row's weekly rate is priced once and every week's share is filed under the ids the week
// lists. Pricing all labour leaves of the budget tree then grows with the plan, not with the
// plan times the tree. Holds the plan's figures as they were when it was made.
//
// Each task's cost is added up when it is asked for, so what cannot be priced fails only the
// tasks it touches: a row whose rate cannot be reckoned (its worker's rate past 32 bits, or its
// skill not in the catalogue when it has no worker's rate) fails the tasks that row lists, and a
// sum past 32 bits fails its own task.
class ResourcePlanTaskCosts {
public:
    ResourcePlanTaskCosts(const ResourcePlan& plan, const ResourcePlanContext& project);

    // The task's planned labour: each row shares each week's rate equally among the ids the
    // week lists (an id listed twice counts twice, empty ids take their share to no task) and
    // adds the shares in the order the row holds its actions (not necessarily week order),
    // rounded half to even after every addition; the rows' sums are added in row order. Ids
    // compare as exact text; a task no week lists costs 0. Raises naming the row (and its worker
    // or skill) where a row the task lists cannot be priced, and overflow naming the task and
    // the bound where the sum passes 32 bits.
    int32_t TaskCost(const std::string& taskId) const;
    // The same sum held wide, past 32 bits too; none where a row the task lists cannot be priced.
    std::optional<int64_t> WideCost(const std::string& taskId) const;

    // The first row (from 0) with which some task's labour adds up past 32 bits, and that task
    // (of several at that row, the least id); none when every task's sum holds. A task that a
    // row which cannot be priced lists is left to its own pricing to report. Empty ids name no
    // task, whatever their shares add up to. Given the costs of a plan this one replaces, a task
    // whose labour it does not raise counts as holding: a rule may have raised a rate since.
    std::optional<std::pair<size_t, std::string>> FirstRowPastBound(const ResourcePlanTaskCosts* replaced = nullptr) const;

private:
    struct Share {
        size_t row;
        int32_t ids;  // how many ids the week lists: the share is the row's rate over them
    };
    struct RowCost {
        size_t row;
        double cost;  // a whole number of dollars, exact in a double far past 32 bits
    };
    // The task's cost in each row that lists it, in row order; none where one of those rows
    // cannot be priced, and then `failedRow` names it.
    std::optional<std::vector<RowCost>> RowCosts(const std::vector<Share>& shares, size_t* failedRow = nullptr) const;
    // The task's rows' costs added in row order, in a double: whole dollars, exact far past 32 bits.
    std::optional<double> Summed(const std::string& taskId, size_t* failedRow = nullptr) const;

    // Each row's weekly rate; 0 for a row that cannot be priced, whose failure is kept below.
    std::vector<int32_t> rates_;
    std::map<size_t, RuntimeError> unpriceableRows_;
    // Each task's shares in the order of the rows, their actions and the ids listed.
    std::unordered_map<std::string, std::vector<Share>> shares_;
};

// What a plan does that cannot be priced, after a verb such as "brings": "the planned labour of
// task 1 past 2147483647 dollars, the most a task's labour sum holds".
std::string LabourPastBoundText(const std::string& taskId);

}  // namespace qm
