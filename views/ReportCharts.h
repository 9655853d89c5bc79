#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/KeyValueHolder.h"

namespace qm {

class Defects;
class Project;

// The reports window's charts show a window of 13 weeks of the project's weekly series.
inline constexpr int32_t ChartRows = 13;

// One series of a chart: its legend text and a value per row, empty where the series has none.
struct ChartColumn {
    std::string name;
    std::array<std::optional<double>, ChartRows> values;
};

// What a chart shows: the row labels "Wk s" to "Wk s+12" and one column per series.
struct ChartTable {
    int32_t firstWeek = 0;
    std::array<std::string, ChartRows> labels;
    std::vector<ChartColumn> columns;
};

// The first week of the window for series of `count` elements: element k + 1 stands for week k,
// and the window keeps the last recorded week and the coming one in view.
int32_t FirstChartWeek(int32_t count);

// A chart of one series, its element w + 1 in the row of week w.
ChartTable SeriesChart(const Collection<std::shared_ptr<DblObject>>& series, const std::string& name);
// The estimated finish, a day number, in weeks (days / 5, not rounded).
ChartTable FinishChart(const Collection<std::shared_ptr<IntObject>>& finishDays, const std::string& name);
// Actual costs, planned earned value and earned value, counted from the actual costs. The plan
// reaches ahead of the actual values and stays at its last value past its end; an empty plan
// leaves its column empty.
ChartTable EarnedValueChart(const Collection<std::shared_ptr<DblObject>>& cumulativeCosts,
                            const Collection<std::shared_ptr<DblObject>>& plannedValues,
                            const Collection<std::shared_ptr<DblObject>>& earnedValues);
// One series per defect pool, in pool order, named after the pool. The weeks count from the
// pool named "Project" (the total) when there is one, else from the longest pool's series; a
// pool's cell is filled only where its own series has a value.
ChartTable QualityChart(const Defects& defects);

// The five charts of the reports window, from the project's series.
ChartTable PPIChart(Project& project);
ChartTable EACChart(Project& project);
ChartTable EstimatedFinishChart(Project& project);
ChartTable ProjectQualityChart(const Project& project);
ChartTable ProjectEarnedValueChart(Project& project);

}  // namespace qm
