#pragma once

#include "runtime/ui/TextGridWidget.h"

namespace qm {

class WeeklyMeetings;

// The coming work week as a calendar: a time ruler (column 0) and one tall cell per weekday
// (columns 1 Monday to 5 Friday) listing the day's team meeting and conferences, a line for
// each half hour. At the left edge of each day a bar shows the hours taken: the team meeting
// in the palette's highlight colour from the top, the conferences below it in its mid colour.
// The bars are painted with the grid, from the week shown, at fixed pixel places of the grid.
class WeekScheduleGrid : public TextGridWidget {
    Q_OBJECT
public:
    explicit WeekScheduleGrid(QWidget* parent = nullptr);

    // The week whose hours the bars show; none shows no bars.
    void SetWeek(const WeeklyMeetings* week);
    // The day's cell shows its team meeting and its conferences.
    void UpdateDayText(int weekday);
    // Paints the bars again from the week.
    void DrawMeetingBars();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    const WeeklyMeetings* week_ = nullptr;
};

}  // namespace qm
