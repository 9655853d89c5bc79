#include <gtest/gtest.h>

#include "tests/views/ViewsTestProject.h"
#include "views/BarChart.h"

namespace qm {
namespace {

using test::ViewsProject;

// Two tasks; the second finishes last, late on day `lateFinish`.
ViewsProject TwoTasks(int16_t lateFinish) {
    ViewsProject p;
    p.Add("1").SetEarlyFinishDay(5);
    Task& last = p.Add("2", {"1"});
    last.SetEarlyFinishDay(20);
    last.SetLateFinishDay(lateFinish);
    return p;
}

TEST(BarChartGeometry, SizeWeeksAndPagesFollowTheLateFinish) {
    ViewsProject p = TwoTasks(23);
    BarChart chart;
    chart.SetProject(p.project.get());
    int32_t width = 0, height = 0;
    chart.PageSize(width, height);
    EXPECT_EQ(width, 424);               // one week beyond the late finish
    EXPECT_EQ(height, 32 + 32 * 3);      // one row beyond the last task
    EXPECT_EQ(chart.WeekCount(), 5);     // 4.6 weeks
    // Printed: 384 × 96 scaled, without the extra week and row; exact multiples fill whole pages.
    struct Case {
        double scale;
        int32_t pageWidth, pageHeight;
        int16_t across, down;
    };
    // A page below the first repeats the 33 units of the week headings (their lower edge
    // included) and holds that much less of the chart; a page no higher than them repeats none.
    const Case cases[] = {{1, 384, 96, 1, 1}, {1, 383, 95, 2, 2}, {1, 192, 32, 2, 3},
                          {2.5, 960, 240, 1, 1}, {1, 384, 64, 1, 3}, {1, 384, 33, 1, 3}, {2, 768, 160, 1, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(chart.PageCount(c.scale, c.scale, c.pageWidth, c.pageHeight), c.across * c.down);
        EXPECT_EQ(chart.Pages().across, c.across);
        EXPECT_EQ(chart.Pages().down, c.down);
    }
    // Each lower page goes on where the page above ended, below its repeated headings.
    chart.PageCount(1, 1, 384, 64);
    const std::pair<int32_t, int32_t> origins[] = {{0, 0}, {31, 33}, {62, 33}};
    for (int16_t page = 1; page <= 3; ++page) {
        int32_t x = -1, y = -1;
        chart.Pages().Origin(page, 384, 64, x, y);
        EXPECT_EQ(std::make_pair(y, chart.Pages().RepeatedHeading(page)), origins[page - 1]) << "page " << page;
    }
}

TEST(BarChartGeometry, WithoutTasksTheChartIsItsHeader) {
    BarChart chart;
    int32_t width = 0, height = 0;
    chart.PageSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(200, 32));
    ViewsProject empty;
    chart.SetProject(empty.project.get());
    chart.PageSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(200, 32));
    EXPECT_EQ(chart.WeekCount(), 0);
    EXPECT_EQ(chart.PageCount(1, 1, 200, 100), 1);
    EXPECT_FALSE(chart.PtInTask(50, 50, 0, 0));
}

TEST(BarChartGeometry, TodayLineFollowsTheCalendar) {
    ViewsProject p = TwoTasks(23);
    BarChart chart;
    chart.SetProject(p.project.get());
    EXPECT_EQ(chart.TodayX(), 202);
    p.project->SetCalendarTime(7);
    EXPECT_EQ(chart.TodayX(), 258);
}

TEST(BarChartGeometry, LongChartsKeepTheirCoordinates) {
    // Past 814 weeks and 1,022 tasks.
    ViewsProject p;
    p.Chain(1100);
    p.project->Item("1100")->SetEarlyFinishDay(5000);
    p.project->Item("1100")->SetLateFinishDay(5000);
    BarChart chart;
    chart.SetProject(p.project.get());
    int32_t width = 0, height = 0;
    chart.PageSize(width, height);
    EXPECT_EQ(width, 200 + 8 * 5000 + 40);
    EXPECT_EQ(height, 32 + 32 * 1101);
    EXPECT_EQ(BarChart::RowY(1100), 40 + 32 * 1099);
    EXPECT_EQ(chart.PtInTask(10, 32 * 1100 + 5, 0, 0), 1100);
}

TEST(BarChartGeometry, OnlyNamesBelowTheHeaderAnswerAHit) {
    ViewsProject p = TwoTasks(23);
    p.Add("3", {"2"});
    BarChart chart;
    chart.SetProject(p.project.get());
    struct Case {
        double x, y, xOff, yOff;
        std::optional<int32_t> row;
    };
    const Case cases[] = {
        {10, 32, 0, 0, std::nullopt},   // the header band
        {10, 33, 0, 0, 1},  {10, 63, 0, 0, 1},  {10, 64, 0, 0, 2},  {10, 95, 0, 0, 2},  {10, 96, 0, 0, 3},
        {10, 500, 0, 0, 3},              // below the last row: the last task
        {199, 70, 0, 0, 2},
        {200, 70, 0, 0, std::nullopt},   // the bars
        {350, 70, 300, 0, 2},            // scrolled right: the names stay at the left of the view
        {500, 70, 300, 0, std::nullopt},
        {10, 90, 0, 60, std::nullopt},   // scrolled down: the header band covers row 2
        {10, 100, 0, 60, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart.PtInTask(c.x, c.y, c.xOff, c.yOff), c.row)
            << c.x << ", " << c.y << " scrolled by " << c.xOff << ", " << c.yOff;
}

TEST(BarChartGeometry, BarsOfATask) {
    ViewsProject p;
    Task& task = p.Add("1");
    ViewsProject::Progress(task, 40);  // first: starting a task sets its early start to today
    task.SetEarlyStartDay(5);
    task.SetEarlyFinishDay(15);
    task.SetBaseline();
    task.SetEarlyStartDay(6);
    task.SetEarlyFinishDay(18);
    TaskBars bars = BarsOf(task, 40);
    EXPECT_TRUE(bars.critical);
    EXPECT_EQ(bars.plannedLeft, 240);
    EXPECT_EQ(bars.plannedRight, 320);
    EXPECT_EQ(bars.plannedTop, 36);
    EXPECT_EQ(bars.plannedBottom, 52);
    EXPECT_EQ(bars.currentLeft, 248);
    EXPECT_EQ(bars.currentRight, 344);
    EXPECT_EQ(bars.currentTop, 40);
    EXPECT_EQ(bars.currentBottom, 48);
    EXPECT_TRUE(bars.hasProgress);
    EXPECT_DOUBLE_EQ(bars.progressRight, 248 + 38.4 - 1);
    EXPECT_EQ(bars.workersLeft, 243);
    EXPECT_EQ(bars.workersTop, 52);

    task.SetFloat(-2);  // late: the float line runs left of the planned finish
    bars = BarsOf(task, 40);
    EXPECT_FALSE(bars.critical);
    EXPECT_EQ(bars.floatEnd, 304);

    ViewsProject p2;
    Task& waiting = p2.Add("1");
    EXPECT_FALSE(BarsOf(waiting, 40).hasProgress);
    Task& started = p2.Add("2");
    ViewsProject::Progress(started, 0);
    EXPECT_FALSE(BarsOf(started, 40).hasProgress);
    Task& done = p2.Add("3");
    ViewsProject::Complete(done);  // float 0 and complete: drawn blue, float line of length 0
    bars = BarsOf(done, 40);
    EXPECT_FALSE(bars.critical);
    EXPECT_EQ(bars.floatEnd, bars.plannedRight);
    EXPECT_TRUE(bars.hasProgress);
}

}  // namespace
}  // namespace qm
