/*
 * Prices a plan's task labour. The constructor takes each row's weekly rate once and, for each
 * task id a week's task action lists, records a share naming the row and the action's id count. A
 * row that cannot be priced is kept with its error rather than raised at once. The queries then
 * raise that error, skip the task or give no value only for tasks one of its shares reaches.
 * Import passes the plan being replaced to FirstRowPastBound, so only a task whose labour rises is
 * refused.
 */
#include "planning/ResourcePlanTaskCosts.h"

#include "planning/ResourcePlan.h"
#include "runtime/Numeric.h"

namespace qm {

namespace {

bool PastBound(double cost) { return cost > INT32_MAX || cost < INT32_MIN; }

}  // namespace

ResourcePlanTaskCosts::ResourcePlanTaskCosts(const ResourcePlan& plan, const ResourcePlanContext& project) {
    size_t row = 0;
    for (const auto& line : plan) {
        int32_t rate = 0;
        try {
            rate = line->WeeklyRate(project);
        } catch (const RuntimeError& error) {
            // The row number in the text counts from 1; the index keyed here counts from 0.
            unpriceableRows_.emplace(row, RuntimeError(error.Number(),
                                                       "Row " + std::to_string(row + 1) +
                                                           " of the resource plan cannot be priced. " + error.Description(),
                                                       error.Source()));
        }
        // Pushed for a failing row too, so rates_[row] stays aligned with the row index.
        rates_.push_back(rate);
        for (const auto& action : *line) {
            // Counted wider than the ids: a count of 32767 would wrap a 16-bit one.
            const int32_t ids = action->TaskCount();
            // Rows are walked in order, so each task's shares from one row sit next to each other,
            // as RowCosts needs. An id listed twice in one action gets two shares.
            for (int32_t i = 1; i <= ids; ++i) shares_[action->TaskItem(static_cast<int16_t>(i))].push_back({row, ids});
        }
        ++row;
    }
}

// Sums consecutive shares of the same row into one cost, stopping at the first row that cannot be
// priced and reporting it through failedRow.
std::optional<std::vector<ResourcePlanTaskCosts::RowCost>> ResourcePlanTaskCosts::RowCosts(const std::vector<Share>& shares,
                                                                                           size_t* failedRow) const {
    std::vector<RowCost> rows;
    double rowCost = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        const size_t row = shares[i].row;
        if (unpriceableRows_.count(row)) {
            if (failedRow) *failedRow = row;
            return std::nullopt;
        }
        // Rounded after each share: a rate of 1000 split over 3 ids for two weeks gives 333, then
        // 666.33, which rounds to 666.
        rowCost = RoundHalfEven(rowCost + static_cast<double>(rates_[row]) / shares[i].ids);
        if (i + 1 == shares.size() || shares[i + 1].row != row) {
            rows.push_back({row, rowCost});
            rowCost = 0;
        }
    }
    return rows;
}

std::optional<double> ResourcePlanTaskCosts::Summed(const std::string& taskId, size_t* failedRow) const {
    const auto found = shares_.find(taskId);
    // A task no action names costs 0.
    if (found == shares_.end()) return 0.0;
    const std::optional<std::vector<RowCost>> rows = RowCosts(found->second, failedRow);
    if (!rows) return std::nullopt;
    double cost = 0;
    for (const RowCost& row : *rows) cost += row.cost;
    return cost;
}

std::optional<int64_t> ResourcePlanTaskCosts::WideCost(const std::string& taskId) const {
    if (const std::optional<double> cost = Summed(taskId)) return static_cast<int64_t>(*cost);
    return std::nullopt;
}

int32_t ResourcePlanTaskCosts::TaskCost(const std::string& taskId) const {
    size_t failedRow = 0;
    const std::optional<double> cost = Summed(taskId, &failedRow);
    // Throws a copy of the stored error, naming the row.
    if (!cost) throw unpriceableRows_.at(failedRow);
    if (PastBound(*cost))
        Raise(ErrorNumber::Overflow, "ResourcePlan.TaskCost", "The resource plan brings " + LabourPastBoundText(taskId) + ".");
    return static_cast<int32_t>(*cost);
}

std::optional<std::pair<size_t, std::string>> ResourcePlanTaskCosts::FirstRowPastBound(const ResourcePlanTaskCosts* replaced) const {
    std::optional<std::pair<size_t, std::string>> first;
    for (const auto& [taskId, shares] : shares_) {
        // An empty id's share goes to no task, so its sum is no task's labour.
        if (taskId.empty()) continue;
        const std::optional<std::vector<RowCost>> rows = RowCosts(shares);
        if (!rows) continue;
        if (replaced) {
            const std::optional<double> was = replaced->Summed(taskId);
            // Rows were found above, so Summed has a value here. A replaced plan that cannot price
            // the task does not excuse it.
            if (was && *Summed(taskId) <= *was) continue;
        }
        double cost = 0;
        for (const RowCost& row : *rows) {
            cost += row.cost;
            if (!PastBound(cost)) continue;
            // The reported row is the one where the running sum, taken in plan order, passes the
            // bound. Across tasks the lowest row wins, and the smaller id breaks a tie.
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
