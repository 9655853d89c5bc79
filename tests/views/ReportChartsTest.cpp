/*
 * Checks the builders that turn weekly series into chart tables. Each table has a fixed window of
 * ChartRows rows labelled "Wk n", with one named column per series. The window's first week
 * follows the count of recorded values, and cells past the data are empty optionals. WeekSeries
 * makes values that show their own week, and Expected builds the window each result is compared
 * with. The tests cover SeriesChart, FinishChart's days-to-weeks conversion, EarnedValueChart's
 * flat padding of a short plan, and QualityChart's choice of window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/Defects.h"
#include "views/ReportCharts.h"

namespace qm {
namespace {

using Values = std::vector<std::optional<double>>;
using DblSeries = Collection<std::shared_ptr<DblObject>>;

// A series whose element w + 1 is 100 + w, so every cell names its week.
DblSeries WeekSeries(int32_t count, double base = 100.0) {
    DblSeries series;
    for (int32_t w = 0; w < count; ++w) series.Add(std::make_shared<DblObject>(base + w));
    return series;
}

// Copies the cells into a vector so that whole columns can be compared with one EXPECT_EQ.
Values Cells(const ChartColumn& column) { return Values(column.values.begin(), column.values.end()); }

// The cells of a window starting at `first` for a series of `count` elements made by WeekSeries.
Values Expected(int32_t first, int32_t count, double base = 100.0) {
    Values cells;
    // Week w has a value only while w < count. For first 9 and count 21, rows cover weeks 9 to 21,
    // and only week 21 is empty.
    for (int32_t w = first; w < first + ChartRows; ++w)
        cells.push_back(w < count ? std::optional<double>(base + w) : std::nullopt);
    return cells;
}

struct WindowCase {
    int32_t count;
    int32_t firstWeek;
    const char* firstLabel;
    const char* lastLabel;
};

TEST(ReportChartsTest, TheWindowOfWeeksFollowsTheSeriesLength) {
    // The cases fit firstWeek = max(0, count − 12). With 13 labels from Wk first to Wk first + 12,
    // the last row is week `count`, which has no value yet.
    const WindowCase cases[] = {
        {1, 0, "Wk 0", "Wk 12"},   // the start: a value only in week 0
        {12, 0, "Wk 0", "Wk 12"},  // still from week 0
        {13, 1, "Wk 1", "Wk 13"},  // the first week that moves the window
        {21, 9, "Wk 9", "Wk 21"},  // 20 weeks run: the last row is the coming week
        {0, 0, "Wk 0", "Wk 12"},   // nothing recorded: empty cells, no failure
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        const ChartTable table = SeriesChart(WeekSeries(c.count), "PPI");
        EXPECT_EQ(table.firstWeek, c.firstWeek);
        EXPECT_EQ(table.labels.front(), c.firstLabel);
        EXPECT_EQ(table.labels.back(), c.lastLabel);
        ASSERT_EQ(table.columns.size(), 1u);
        EXPECT_EQ(table.columns[0].name, "PPI");
        EXPECT_EQ(Cells(table.columns[0]), Expected(c.firstWeek, c.count));
    }
    // One element: week 0 only.
    const ChartTable start = SeriesChart(WeekSeries(1), "PPI");
    // Row 0 is week 0, which holds base 100 + 0.
    EXPECT_EQ(start.columns[0].values[0], 100.0);
    EXPECT_FALSE(start.columns[0].values[1].has_value());
    // 21 elements: weeks 9 to 20 filled, the row of week 21 empty.
    const ChartTable late = SeriesChart(WeekSeries(21), "PPI");
    // Row 11 is week 9 + 11 = 20, which holds 100 + 20.
    EXPECT_EQ(late.columns[0].values[11], 120.0);
    EXPECT_FALSE(late.columns[0].values[12].has_value());
}

TEST(ReportChartsTest, TheFinishIsChartedInWeeksWithoutRounding) {
    Collection<std::shared_ptr<IntObject>> days;
    days.Add(std::make_shared<IntObject>(int16_t{123}));
    days.Add(std::make_shared<IntObject>(int16_t{7}));
    const ChartTable table = FinishChart(days, "Estimated Project Finish");
    // 123 days give 24.6 and 7 give 1.4, so a week counts five days and the result is not rounded.
    EXPECT_DOUBLE_EQ(*table.columns[0].values[0], 24.6);
    EXPECT_DOUBLE_EQ(*table.columns[0].values[1], 1.4);
    EXPECT_FALSE(table.columns[0].values[2].has_value());
}

struct PlanCase {
    const char* what;
    int32_t costs;
    int32_t plan;
    Values planned;  // the expected "Earned Value Planned" cells
};

TEST(ReportChartsTest, ThePlannedEarnedValueContinuesFlatAndIsCutToTheWindow) {
    auto flatAfter = [](int32_t first, int32_t planCount) {
        Values cells;
        // Cell w holds 500 + min(w, planCount − 1). A 3-week plan gives 500, 501, 502 and then
        // stays at 502.
        for (int32_t w = first; w < first + ChartRows; ++w) cells.push_back(500.0 + std::min(w, planCount - 1));
        return cells;
    };
    // With 15 cost weeks the window starts at week 3, so the 40-week plan shows only its weeks 3
    // to 15. With 4 cost weeks and no plan, every planned cell is empty.
    const PlanCase cases[] = {
        {"a shorter plan stays at its last value", 5, 3, flatAfter(0, 3)},
        {"a longer plan shows only the window's rows", 15, 40, flatAfter(3, 40)},
        {"an empty plan leaves its column empty", 4, 0, Values(ChartRows)},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartTable table = EarnedValueChart(WeekSeries(c.costs), WeekSeries(c.plan, 500), WeekSeries(c.costs, 300));
        ASSERT_EQ(table.columns.size(), 3u);
        EXPECT_EQ(table.columns[0].name, "Actual Costs");
        EXPECT_EQ(table.columns[1].name, "Earned Value Planned");
        EXPECT_EQ(table.columns[2].name, "Earned Value");
        // The window follows the length of the actual costs, not the length of the plan.
        EXPECT_EQ(table.firstWeek, FirstChartWeek(c.costs));
        EXPECT_EQ(Cells(table.columns[0]), Expected(table.firstWeek, c.costs));
        EXPECT_EQ(Cells(table.columns[1]), c.planned);
        EXPECT_EQ(Cells(table.columns[2]), Expected(table.firstWeek, c.costs, 300));
    }
}

// Pools of the given names and lengths, the p-th (from 0) recording `length` weeks of counts
// 10 * p + week.
Defects PoolsOf(const std::vector<std::pair<std::string, int32_t>>& pools) {
    Defects defects;
    double base = 0;
    // Each pool's base rises by 10, and each SetDefects and RecordDefects pair records one week.
    for (const auto& [name, length] : pools) {
        auto pool = std::make_shared<DefectPool>();
        pool->SetName(name);
        for (int32_t w = 0; w < length; ++w) {
            pool->SetDefects(base + w);
            pool->RecordDefects();
        }
        defects.Add(pool);
        base += 10;
    }
    return defects;
}

TEST(ReportChartsTest, TheQualityChartHasOneSeriesPerPoolInPoolOrder) {
    const ChartTable table = QualityChart(PoolsOf({{"Design", 3}, {"Project", 3}, {"Code", 3}}));
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_EQ(table.columns[0].name, "Design");
    EXPECT_EQ(table.columns[1].name, "Project");
    EXPECT_EQ(table.columns[2].name, "Code");
    // Code is the third pool, so its weeks hold 20, 21 and 22.
    EXPECT_EQ(Cells(table.columns[2]), Expected(0, 3, 20));
}

TEST(ReportChartsTest, TheQualityChartCountsFromTheTotalPoolElseTheLongestSeries) {
    {
        SCOPED_TRACE("the total pool, found in any letter case, sets the window; a shorter pool leaves cells empty");
        const ChartTable table = QualityChart(PoolsOf({{"Design", 20}, {"PROJECT", 14}, {"Code", 4}}));
        // PROJECT has 14 weeks, so the window starts at 14 − 12 = 2 even though Design has 20
        // weeks.
        EXPECT_EQ(table.firstWeek, 2);
        EXPECT_EQ(Cells(table.columns[1]), Expected(2, 14, 10));
        // Code has only 4 weeks, so only weeks 2 and 3 (22 and 23) are filled.
        EXPECT_EQ(Cells(table.columns[2]), Expected(2, 4, 20));
        // The longer pool shows no value past the weeks counted.
        EXPECT_EQ(Cells(table.columns[0]), Expected(2, 14, 0));
    }
    {
        SCOPED_TRACE("no total pool: the longest series sets the window");
        const ChartTable table = QualityChart(PoolsOf({{"Design", 2}, {"Code", 15}}));
        // Code's 15 weeks start the window at week 3.
        EXPECT_EQ(table.firstWeek, 3);
        // Design's 2 weeks lie before week 3, so its whole column is empty.
        EXPECT_EQ(Cells(table.columns[0]), Values(ChartRows));
        EXPECT_EQ(Cells(table.columns[1]), Expected(3, 15, 10));
    }
    {
        SCOPED_TRACE("no pools at all");
        const ChartTable table = QualityChart(Defects());
        EXPECT_TRUE(table.columns.empty());
        // Without pools there are no columns, but the labels still run from week 0.
        EXPECT_EQ(table.labels.front(), "Wk 0");
    }
}

}  // namespace
}  // namespace qm
