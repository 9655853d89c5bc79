/*
 * Derives the bar chart's sizes and positions only from the project's task count, calendar time
 * and the last task's late finish, so every call reads the project afresh. PageCount stores its
 * page split in pages_ for Pages(), and BarsOf turns a task's days into x values through DayX.
 */
#include "views/BarChart.h"

#include <algorithm>

#include "project/Task.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"

namespace qm {

bool BarChart::HasTasks() const { return project_ && project_->Count() > 0; }

int32_t BarChart::LateFinish() const { return HasTasks() ? project_->GetLastTask()->LateFinishDay() : 0; }

// Late finish 23 gives 4.6, which rounds to 5 weeks.
int32_t BarChart::WeekCount() const { return static_cast<int32_t>(RoundHalfEven(LateFinish() / 5.0)); }

// Day 3 gives 200 + 24 + 2 = 226.
int32_t BarChart::TodayX() const { return DayX(project_ ? project_->CalendarTime() : 0) + 2; }

int32_t BarChart::ChartHeight() const { return HasTasks() ? RowPitch * project_->Count() : 0; }

void BarChart::PageSize(int32_t& width, int32_t& height) const {
    width = NameWidth;
    height = HeaderHeight;
    if (!HasTasks()) return;
    // Worked in 64 bits and then checked, so a huge day or task count cannot wrap. A late finish
    // of 20 gives 200 + 160 + 40 = 400, and 10 tasks give 32 + 32 × 11 = 384.
    width = CheckedInt32(int64_t{DayX(LateFinish())} + WeekWidth);
    height = CheckedInt32(int64_t{HeaderHeight} + int64_t{RowPitch} * (project_->Count() + 1));
}

int16_t BarChart::PageCount(double sx, double sy, int32_t pageWidth, int32_t pageHeight) {
    // Unlike PageSize, the printed width stops at the late finish, without the extra week.
    const int64_t width = HasTasks() ? DayX(LateFinish()) : NameWidth;
    const int64_t height = HeaderHeight + int64_t{ChartHeight()};
    // The band of week headings, its lower edge line included, heads every page down the chart.
    pages_ = DiagramPages::For(static_cast<int64_t>(RoundHalfEven(width * sx)),
                               static_cast<int64_t>(RoundHalfEven(height * sy)), pageWidth, pageHeight,
                               static_cast<int64_t>(RoundHalfEven((HeaderHeight + 1) * sy)));
    return pages_.Count();
}

std::optional<int32_t> BarChart::PtInTask(double x, double y, double xOff, double yOff) const {
    if (!HasTasks() || x - xOff >= NameWidth || y - yOff <= HeaderHeight) return std::nullopt;
    // With y = 70: 70 − 32 = 38, 38 / 32 = 1, so row 2. Larger rows are clamped to the last task.
    const int64_t row = static_cast<int64_t>(RoundHalfEven(y - HeaderHeight)) / RowPitch + 1;
    return static_cast<int32_t>(std::min<int64_t>(row, project_->Count()));
}

TaskBars BarsOf(const Task& task, int32_t y) {
    TaskBars bars;
    bars.critical = task.Float() == 0 && task.State() != Task::Complete;
    bars.plannedLeft = BarChart::DayX(task.PlannedEarlyStartDay());
    bars.plannedRight =
        bars.plannedLeft + BarChart::DayWidth * (task.PlannedEarlyFinishDay() - task.PlannedEarlyStartDay());
    bars.plannedTop = y - 4;
    bars.plannedBottom = y + 12;
    bars.floatEnd = bars.plannedRight + BarChart::DayWidth * task.Float();
    bars.currentLeft = BarChart::DayX(task.EarlyStartDay());
    bars.currentRight = bars.currentLeft + BarChart::DayWidth * (task.EarlyFinishDay() - task.EarlyStartDay());
    bars.currentTop = y;
    bars.currentBottom = y + 8;
    const double percent = task.PercentComplete();
    bars.hasProgress = (task.State() == Task::InProgress || task.State() == Task::Complete) && percent > 0;
    // currentLeft 200, currentRight 240 and 50 % give 200 + 20 − 1 = 219, the one-unit inset.
    bars.progressRight = bars.currentLeft + (bars.currentRight - bars.currentLeft) * percent / 100 - 1;
    bars.workersLeft = bars.plannedLeft + 3;
    bars.workersTop = y + 12;
    return bars;
}

}  // namespace qm
