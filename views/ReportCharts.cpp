/*
 * Turns the project's weekly series into 13-row chart tables. Each chart picks its first week from
 * one series' count with FirstChartWeek and labels its rows with EmptyTable. Column then fills
 * each row from element week + 1 and leaves weeks outside the series empty. The project-level
 * functions only pick the series and chart names.
 */
#include "views/ReportCharts.h"

#include <algorithm>

#include "project/Defects.h"
#include "simulation/Project.h"

namespace qm {

namespace {

// A table of the window of weeks starting at `firstWeek`, with no series yet.
ChartTable EmptyTable(int32_t firstWeek) {
    ChartTable table;
    table.firstWeek = firstWeek;
    // For example, firstWeek 3 labels the rows "Wk 3" to "Wk 15".
    for (int32_t row = 0; row < ChartRows; ++row) table.labels[row] = "Wk " + std::to_string(firstWeek + row);
    return table;
}

// The value of week `week` (element week + 1) when the series holds it.
template <typename Holder>
std::optional<double> ValueOfWeek(const Collection<std::shared_ptr<Holder>>& series, int32_t week) {
    // Elements are numbered from 1, so week w is element w + 1, and a negative week or one at or
    // past the count has no value.
    if (week < 0 || week >= series.Count()) return std::nullopt;
    return static_cast<double>(series.Item(week + 1)->Value());
}

// One column of a series, filled in the rows of the weeks it holds.
template <typename Holder>
ChartColumn Column(const std::string& name, const Collection<std::shared_ptr<Holder>>& series, int32_t firstWeek,
                   double divisor = 1.0) {
    ChartColumn column{name, {}};
    for (int32_t row = 0; row < ChartRows; ++row)
        if (std::optional<double> value = ValueOfWeek(series, firstWeek + row)) column.values[row] = *value / divisor;
    return column;
}

}  // namespace

// For example, a count of 20 gives 8, a window of weeks 8 to 20: week 19 is the last element and
// week 20 the coming one. Counts up to 12 give 0.
int32_t FirstChartWeek(int32_t count) { return count > 12 ? count - 12 : 0; }

ChartTable SeriesChart(const Collection<std::shared_ptr<DblObject>>& series, const std::string& name) {
    ChartTable table = EmptyTable(FirstChartWeek(series.Count()));
    table.columns.push_back(Column(name, series, table.firstWeek));
    return table;
}

ChartTable FinishChart(const Collection<std::shared_ptr<IntObject>>& finishDays, const std::string& name) {
    ChartTable table = EmptyTable(FirstChartWeek(finishDays.Count()));
    // For example, day 23 shows as 4.6 weeks.
    table.columns.push_back(Column(name, finishDays, table.firstWeek, 5.0));
    return table;
}

ChartTable EarnedValueChart(const Collection<std::shared_ptr<DblObject>>& cumulativeCosts,
                            const Collection<std::shared_ptr<DblObject>>& plannedValues,
                            const Collection<std::shared_ptr<DblObject>>& earnedValues) {
    // The window follows the actual costs' count, even when the plan or the earned values are
    // longer or shorter.
    ChartTable table = EmptyTable(FirstChartWeek(cumulativeCosts.Count()));
    ChartColumn planned{"Earned Value Planned", {}};
    if (plannedValues.Count() > 0) {
        // Elements count from 1, so this is the plan's last value. Since firstWeek is never
        // negative, value_or fills only rows past the plan's end.
        const double last = plannedValues.Item(plannedValues.Count())->Value();
        for (int32_t row = 0; row < ChartRows; ++row)
            planned.values[row] = ValueOfWeek(plannedValues, table.firstWeek + row).value_or(last);
    }
    table.columns.push_back(Column("Actual Costs", cumulativeCosts, table.firstWeek));
    table.columns.push_back(std::move(planned));
    table.columns.push_back(Column("Earned Value", earnedValues, table.firstWeek));
    return table;
}

ChartTable QualityChart(const Defects& defects) {
    int32_t count = 0;
    // The "Project" pool's count sets the window when that pool exists; otherwise the longest
    // pool's count does.
    if (std::shared_ptr<DefectPool> total = defects.DefectPool("Project")) {
        count = total->WeeklyDefects().Count();
    } else {
        for (const auto& pool : defects) count = std::max(count, pool->WeeklyDefects().Count());
    }
    ChartTable table = EmptyTable(FirstChartWeek(count));
    for (const auto& pool : defects) {
        ChartColumn column = Column(pool->Name(), pool->WeeklyDefects(), table.firstWeek);
        // Weeks past the counted ones belong to no row with values.
        for (int32_t row = 0; row < ChartRows; ++row)
            if (table.firstWeek + row >= count) column.values[row].reset();
        table.columns.push_back(std::move(column));
    }
    return table;
}

ChartTable PPIChart(Project& project) { return SeriesChart(*project.QPIs(), "PPI"); }

ChartTable EACChart(Project& project) { return SeriesChart(*project.FinalCostEstimates(), "EAC"); }

ChartTable EstimatedFinishChart(Project& project) {
    return FinishChart(*project.ProjectFinishEstimates(), "Estimated Project Finish");
}

ChartTable ProjectQualityChart(const Project& project) {
    // Without defects, the result is labelled rows from week 0 and no columns.
    if (!project.Defects()) return EmptyTable(0);
    return QualityChart(*project.Defects());
}

ChartTable ProjectEarnedValueChart(Project& project) {
    return EarnedValueChart(*project.WeeklyCumulativeCosts(), *project.BudgetedCostPlan(),
                            *project.WeeklyEarnedValues());
}

}  // namespace qm
