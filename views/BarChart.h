#pragma once

#include <cstdint>
#include <optional>

#include "views/DiagramPages.h"

namespace qm {

class Project;
class Task;

// The bar chart's geometry: one row per task in the project's task order under a header band of
// weeks, a frozen name column on the left, a day 8 units wide. Coordinates are diagram units
// (screen pixels) and 32-bit; the painting lives with the windows and reads the project afresh.
class BarChart {
public:
    static constexpr int32_t DayWidth = 8;
    static constexpr int32_t WeekWidth = 40;
    static constexpr int32_t NameWidth = 200;
    static constexpr int32_t HeaderHeight = 32;
    static constexpr int32_t RowPitch = 32;

    void SetProject(const Project* project) { project_ = project; }
    const Project* GetProject() const { return project_; }
    bool HasTasks() const;

    // The scroll extent: one week right of the last task's late finish and one row below the
    // last task; 200 × 32 without tasks.
    void PageSize(int32_t& width, int32_t& height) const;
    // The printed pages: the chart up to the late finish and the last row, scaled by sx, sy,
    // each side rounded up to whole pages of the given printer-pixel size. Kept for Pages().
    int16_t PageCount(double sx, double sy, int32_t pageWidth, int32_t pageHeight);
    const DiagramPages& Pages() const { return pages_; }
    // The height of the task rows' area below the header, in diagram units.
    int32_t ChartHeight() const;

    // The late finish day of the task that finishes last; 0 without tasks.
    int32_t LateFinish() const;
    // The weeks in the header: the late finish in weeks, rounded.
    int32_t WeekCount() const;
    // Where the dotted today line stands.
    int32_t TodayX() const;
    // The reference line of the task row at `position` (from 1).
    static int32_t RowY(int32_t position) { return 40 + RowPitch * (position - 1); }
    // x of the start of a day.
    static int32_t DayX(int32_t day) { return NameWidth + DayWidth * day; }

    // The task row whose name cell holds the point (canvas units, view scrolled by xOff, yOff):
    // only the frozen name column below the header answers; below the last row the last task
    // does. The row is a position in the project's task order.
    std::optional<int32_t> PtInTask(double x, double y, double xOff, double yOff) const;

private:
    const Project* project_ = nullptr;
    DiagramPages pages_;
};

// The bars of one task row with reference line y, in diagram units.
struct TaskBars {
    bool critical = false;  // float 0 and not complete: red, else blue
    double plannedLeft = 0, plannedRight = 0, plannedTop = 0, plannedBottom = 0;  // the baseline, hatched
    double floatEnd = 0;  // x where the float line ends with its tick (not drawn when critical)
    double currentLeft = 0, currentRight = 0, currentTop = 0, currentBottom = 0;
    bool hasProgress = false;  // in progress or complete with some percent done
    double progressRight = 0;  // the grey box runs from currentLeft + 1 to here, 1 unit inset
    double workersLeft = 0, workersTop = 0;  // the workers' names, under the planned bar
};
TaskBars BarsOf(const Task& task, int32_t y);

}  // namespace qm
