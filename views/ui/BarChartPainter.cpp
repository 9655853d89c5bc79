/*
 * Paints the bar chart through a painter object that lives for one call only. The free function at
 * the end builds it, and Paint then draws the week header band and today line, then the name
 * column's header, then each task row, and returns the first row failure. The constructor
 * stretches the far edges to cover both the view and the whole page. Each drawing step saves the
 * painter, clips on screen to the part that scrolls past the frozen band and column, and restores
 * the painter after. DrawTasks sets nameLeft_ before any row reads it.
 */
#include "views/ui/BarChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <exception>

#include "project/Task.h"
#include "simulation/Project.h"
#include "views/AssignedWorkers.h"
#include "views/BarChart.h"
#include "views/ui/DiagramColours.h"
#include "views/ui/DrawingFailure.h"

namespace qm {

namespace {

using BC = BarChart;

// The name column's texts, from its left edge: the Id, then the name, which wraps before the
// column's right edge.
constexpr double kIdLeft = 4;
constexpr double kNameLeft = 24;
// A name's box is kNameRight - nameLeft_ wide: 172 units when the names start at 24, and narrower
// when a wide Id pushes them right.
constexpr double kNameRight = 196;

class BarChartPainter {
public:
    BarChartPainter(QPainter& painter, const BarChart& chart, const QPalette& palette, const BarChartView& view)
        : p_(painter), chart_(chart), colours_(palette), view_(view) {
        // The chart's full page size, compared below with the view's far corner.
        int32_t width = 0, height = 0;
        chart.PageSize(width, height);
        // Lines that run across or down the chart reach its far edges on every page and view.
        right_ = std::max<double>(view.area.right(), width);
        bottom_ = std::max<double>(view.area.bottom(), height);
    }

    std::optional<RuntimeError> Paint() {
        DrawTimeLine();
        DrawTasks();
        return failure_;
    }

private:
    void Line(double x1, double y1, double x2, double y2, const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
        p_.setPen(QPen(colour, 1, style));
        p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void Text(const QRectF& rect, int flags, const QString& text) {
        p_.setPen(colours_.black);
        p_.drawText(rect, flags, text);
    }
    // Upward diagonal hatching, 8 units apart, drawn as lines: a brush pattern would be laid in
    // device pixels, too fine to see on paper.
    void Hatch(const QRectF& box, const QColor& colour) {
        p_.save();
        p_.setClipRect(box, Qt::IntersectClip);
        p_.setPen(QPen(colour, 1));
        const double height = box.height();
        // Each line rises one unit for each unit it runs right, so starting one box-height left of
        // the box still lets lines cross its lower-left corner. For a box with left 100, right 140
        // and height 16, lines start at x = 84, 92, …, 132, and the clip trims their outer ends.
        for (double x = box.left() - height; x < box.right(); x += 8)
            p_.drawLine(QPointF(x, box.bottom()), QPointF(x + height, box.top()));
        p_.restore();
    }
    // On screen only: clips what follows to the area right of and below the given corner.
    void ClipFrom(double left, double top) {
        // On paper nothing is clipped here. The clip intersects with any clip already set, so each
        // caller saves and restores the painter around it to stop clips from piling up.
        if (view_.screen) p_.setClipRect(QRectF(left, top, right_ - left, bottom_ - top), Qt::IntersectClip);
    }

    void DrawTimeLine() {
        const double yOff = view_.yOff, xOff = view_.xOff;
        // These two rules sit just above the frozen band. They are drawn before the clip, so they
        // also run over the name column.
        Line(0, yOff - 2, right_, yOff - 2, colours_.buttonShadow);
        Line(0, yOff - 1, right_, yOff - 1, colours_.black);
        p_.save();
        // Week cells that scroll left vanish beneath the frozen name column, which starts at xOff
        // and is NameWidth wide.
        ClipFrom(xOff + BC::NameWidth + 1, 0);
        Line(0, yOff + BC::HeaderHeight, right_, yOff + BC::HeaderHeight, colours_.black);
        // With no tasks the band's bottom rule is still drawn, but no week cells.
        const int32_t weeks = chart_.HasTasks() ? chart_.WeekCount() : 0;
        for (int32_t w = 1; w <= weeks; ++w) {
            // x is week w's right edge: week 1 ends at NameWidth + WeekWidth. Its cell is the 39
            // units left of x, and its label starts 30 left of x.
            const double x = BC::NameWidth + double{BC::WeekWidth} * w;
            p_.fillRect(QRectF(x - 39, yOff, 39, BC::HeaderHeight), colours_.light3D);
            Text(QRectF(x - 30, yOff + 8, BC::WeekWidth, BC::HeaderHeight),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString("W%1").arg(w));
            Line(x, yOff, x, yOff + BC::HeaderHeight, colours_.black);
            // Light rules on the left and top and a black rule on the right give each cell a
            // raised look.
            Line(x - 39, yOff, x - 39, yOff + BC::HeaderHeight, colours_.highlight3D);
            Line(x - 39, yOff, x, yOff, colours_.highlight3D);
            // A light gridline runs down from the band through every row to bottom_.
            Line(x, yOff + BC::HeaderHeight, x, bottom_, colours_.light3D);
        }
        if (chart_.HasTasks()) {
            const double today = chart_.TodayX();
            // The dotted red line starts one unit below the band's rule so it leaves that rule
            // whole.
            Line(today, yOff + BC::HeaderHeight + 1, today, bottom_, colours_.red, Qt::DotLine);
        }
        p_.restore();
    }

    void DrawTasks() {
        const double yOff = view_.yOff, xOff = view_.xOff;
        // The frame of the name column follows xOff and is drawn unclipped, after the week cells,
        // so it lies on top of them.
        Line(xOff - 2, 0, xOff - 2, bottom_, colours_.buttonShadow);
        Line(xOff - 1, 0, xOff - 1, bottom_, colours_.black);
        Line(xOff + BC::NameWidth, yOff, xOff + BC::NameWidth, bottom_, colours_.black);
        p_.fillRect(QRectF(xOff, yOff, BC::NameWidth, BC::HeaderHeight), colours_.light3D);
        Line(xOff, yOff, xOff, yOff + BC::HeaderHeight, colours_.highlight3D);
        Line(xOff, yOff, xOff + BC::NameWidth - 1, yOff, colours_.highlight3D);
        // The heading starts a third of the way into the column.
        Text(QRectF(xOff + BC::NameWidth / 3.0, yOff + 8, BC::NameWidth, BC::HeaderHeight),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, "Task Name");
        Line(0, yOff + BC::HeaderHeight, right_, yOff + BC::HeaderHeight, colours_.black);
        // With no tasks, only the frame and the two headers are drawn.
        if (!chart_.HasTasks()) return;
        const Project& project = *chart_.GetProject();
        // The names start past the widest Id, so a long Id never runs into its name.
        const QFontMetricsF metrics(p_.font());
        double widestId = 0;
        // Task positions are 1-based, from 1 to Count.
        for (int32_t position = 1; position <= project.Count(); ++position)
            widestId = std::max(widestId, metrics.horizontalAdvance(QString::fromStdString(project.Item(position)->Id())));
        // Example: a widest Id of 30 units gives 4 + 30 + 4 = 38, so the names start at 38. Ids
        // narrower than 16 keep the names at 24.
        nameLeft_ = std::max(kNameLeft, kIdLeft + widestId + 4);
        for (int32_t position = 1; position <= project.Count(); ++position) {
            const Task& task = *project.Item(position);
            try {
                // A row that throws is skipped. Later rows are still drawn, and only the first
                // failure is kept.
                DrawRow(project, task, BC::RowY(position));
            } catch (const std::exception& error) {
                if (!failure_) failure_ = DrawingFailure(error, "the row of task " + task.Id());
            }
        }
    }

    void DrawRow(const Project& project, const Task& task, int32_t y) {
        const double xOff = view_.xOff, yOff = view_.yOff;
        p_.save();
        // Rows that scroll up vanish beneath the frozen band. The name column itself moves with
        // xOff, so it is not clipped across.
        ClipFrom(0, yOff + BC::HeaderHeight);
        const QFontMetricsF metrics(p_.font());
        const QString id = QString::fromStdString(task.Id());
        // The Id's box is just its own width plus one, so it stays on a single line.
        Text(QRectF(xOff + kIdLeft, y - 4, metrics.horizontalAdvance(id) + 1, metrics.height()),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, id);
        Text(QRectF(xOff + nameLeft_, y - 4, kNameRight - nameLeft_, BC::RowPitch),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(task.Name()));
        // A separator 24 units below the row's y, across the name column only.
        Line(xOff, y + 24, xOff + BC::NameWidth, y + 24, colours_.black);
        p_.restore();

        p_.save();
        // One unit inside the column's right rule and the band's bottom rule, so bars never paint
        // over either frame line.
        ClipFrom(xOff + BC::NameWidth + 1, yOff + BC::HeaderHeight + 1);
        const TaskBars bars = BarsOf(task, y);
        const QColor& colour = bars.critical ? colours_.red : colours_.blue;
        const QRectF planned(bars.plannedLeft, bars.plannedTop, bars.plannedRight - bars.plannedLeft,
                             bars.plannedBottom - bars.plannedTop);
        // The white fill hides gridlines and the today line behind the planned bar before the
        // hatching goes on.
        p_.fillRect(planned, colours_.white);
        Hatch(planned, colour);
        p_.setPen(QPen(colour, 1));
        p_.drawRect(planned);
        if (!bars.critical) {
            const double floatY = bars.plannedTop + 8;
            Line(bars.plannedRight, floatY, bars.floatEnd, floatY, colour, Qt::DotLine);
            Line(bars.floatEnd, bars.plannedTop, bars.floatEnd, bars.plannedBottom, colour);
        }
        const QRectF current(bars.currentLeft, bars.currentTop, bars.currentRight - bars.currentLeft,
                             bars.currentBottom - bars.currentTop);
        p_.fillRect(current, colours_.white);
        p_.setPen(QPen(colour, 1));
        p_.drawRect(current);
        // The progress fill is inset one unit inside the current bar's outline, so the outline
        // stays visible.
        if (bars.hasProgress)
            p_.fillRect(QRectF(QPointF(bars.currentLeft + 1, bars.currentTop + 1),
                               QPointF(bars.progressRight, bars.currentBottom - 1)),
                        colours_.greyText);
        const QString workers = QString::fromStdString(AssignedWorkersText(project, task.Id()));
        // Nothing is drawn for a task with no workers.
        if (!workers.isEmpty())
            Text(QRectF(bars.workersLeft, bars.workersTop, metrics.horizontalAdvance(workers) + 1, metrics.height()),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, workers);
        p_.restore();
    }

    QPainter& p_;
    const BarChart& chart_;
    DiagramColours colours_;
    BarChartView view_;
    double right_ = 0;
    double bottom_ = 0;
    // Where the task names start in the name column, past the widest Id.
    double nameLeft_ = kNameLeft;
    std::optional<RuntimeError> failure_;
};

}  // namespace

// Each call builds a fresh painter object, so nameLeft_ and failure_ start anew on every paint.
std::optional<RuntimeError> PaintBarChart(QPainter& painter, const BarChart& chart, const QPalette& palette,
                                          const BarChartView& view) {
    return BarChartPainter(painter, chart, palette, view).Paint();
}

}  // namespace qm
