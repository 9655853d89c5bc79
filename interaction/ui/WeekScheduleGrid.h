#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "runtime/ui/TextGridWidget.h"

namespace qm {

class WeeklyMeetings;

// The coming work week as a calendar: a time ruler (column 0) and one tall cell per weekday
// (columns 1 Monday to 5 Friday) listing the day's team meeting and conferences, a line for
// each half hour. At the left edge of each day a bar shows the hours taken: the team meeting
// in the palette's highlight colour from the top, the conferences below it in its mid colour.
// The bars are painted with the grid, from the week shown, at fixed pixel places of the grid.
// A day whose lines run past the grid's bottom ends with a line saying how many more follow,
// and shows all its lines as a tool tip: at a hover, and when the keys make it current.
class WeekScheduleGrid : public TextGridWidget {
    Q_OBJECT
public:
    // One line of a day's cell, where it shows, in the grid body's coordinates, and how it wraps.
    struct DayLine {
        QString words;
        QRect place;
        int flags = 0;
    };
    // What a day's cell shows: the lines with text it shows whole and, when lines with text lie
    // past the grid's bottom, how many, and the line that says so.
    struct DayLines {
        std::vector<DayLine> shown;
        int hidden = 0;
        DayLine more;
    };

    explicit WeekScheduleGrid(QWidget* parent = nullptr);

    // The week whose hours the bars show; none shows no bars.
    void SetWeek(const WeeklyMeetings* week);
    // The day's cell shows its team meeting and its conferences.
    void UpdateDayText(int weekday);
    // Paints the bars again from the week.
    void DrawMeetingBars();

    DayLines ShownLines(int weekday) const;
    // Every line of the day with text, one under another, when the cell does not show them all;
    // empty when it does.
    QString WholeDayTip(int weekday) const;

signals:
    // Return, Enter or Space on the current day: the day is to be opened, as a click opens it.
    void DayKeyOpened();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    // Lays out the text in the cell at `cell`, as far down as the grid body shows.
    DayLines LayOut(const QString& text, const QRect& cell) const;
    // Shows the day's whole tip at `at` (global), or hides any tip when the cell shows all.
    void ShowWholeDay(int weekday, const QPoint& at);
    // The same for the day the keys stand on.
    void ShowCurrentDayWhole();

    const WeeklyMeetings* week_ = nullptr;
};

}  // namespace qm
