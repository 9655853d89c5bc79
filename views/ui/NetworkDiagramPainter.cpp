/*
 * Draws the network diagram's task cells. For each cell, PaintNetworkDiagram calls DrawCell, which
 * looks the task up in the bound project. DrawCell then draws the task's box, styled by StyleOf,
 * and its name, workers and id. Last, it draws an arrow to each successor that has a place in the
 * network. Exceptions are caught per cell, so one failing task does not stop the rest.
 */
#include "views/ui/NetworkDiagramPainter.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <exception>

#include "project/Task.h"
#include "simulation/Project.h"
#include "views/AssignedWorkers.h"
#include "views/NetworkDiagram.h"
#include "views/ui/DiagramColours.h"
#include "views/ui/DrawingFailure.h"

namespace qm {

namespace {

using ND = NetworkDiagram;

void DrawBox(QPainter& painter, const NetworkNode& cell, const Task& task, const DiagramColours& colours) {
    const QRectF box(cell.left, cell.top, ND::BoxWidth, ND::BoxHeight);
    painter.setBrush(Qt::NoBrush);
    const NodeStyle style = StyleOf(task);
    if (style == NodeStyle::Critical) {
        painter.setPen(QPen(colours.red, 2));
        painter.drawRect(box);
        painter.drawLine(QPointF(cell.left, cell.top + 2), QPointF(cell.left + ND::BoxWidth, cell.top + 2));
    } else {
        painter.setPen(QPen(colours.black, 2));
        painter.drawRect(box);
        if (style == NodeStyle::Complete) {
            painter.setPen(QPen(colours.black, 1));
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.bottomLeft(), box.topRight());
        }
    }
    // The shadow along the right and bottom edges.
    painter.fillRect(QRectF(cell.left + 82, cell.top + 2, 2, 61), colours.buttonShadow);
    painter.fillRect(QRectF(cell.left + 2, cell.top + 62, 82, 2), colours.buttonShadow);
}

// The text wrapped at the width, as many lines as the height holds; the last line shown ends
// in an ellipsis when lines are left out, so the text never runs into the row below.
QString LinesThatFit(const QString& text, const QFont& font, QSizeF room) {
    const QFontMetricsF metrics(font);
    // At least one line is kept even when the room is lower than one line spacing. For example, a
    // height of 40 at a spacing of 15 gives 2 lines.
    const int fitting = std::max(1, static_cast<int>(room.height() / metrics.lineSpacing()));
    QTextLayout layout(text, font);
    QStringList lines;
    bool leftOut = false;
    layout.beginLayout();
    // The line created after the limit is reached is never kept; it only shows that text was left
    // out.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's text range is read, since the width decides
        // where the line breaks.
        line.setLineWidth(room.width());
        if (lines.size() == fitting) {
            leftOut = true;
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // The ellipsis is added before eliding, so a full last line loses its tail to make room for
    // it.
    if (leftOut) lines.back() = metrics.elidedText(lines.back() + QChar(0x2026), Qt::ElideRight, room.width());
    return lines.join('\n');
}

void DrawTexts(QPainter& painter, const NetworkNode& cell, const Task& task, const std::string& workers,
               const DiagramColours& colours) {
    painter.setPen(colours.black);
    // The name wraps within a 78 by 56 area inside the box, starting 3 units under its top.
    painter.drawText(QRectF(cell.left + 1, cell.top + 3, 78, 56), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(task.Name()));
    if (!workers.empty()) {
        // The names end where the next row's boxes begin.
        const QRectF place(cell.left - 4, cell.top + ND::WorkerTextTop, ND::BoxWidth + 8,
                           std::min(ND::WorkerTextBottom, ND::RowPitch) - ND::WorkerTextTop);
        painter.drawText(place, Qt::AlignLeft | Qt::AlignTop,
                         LinesThatFit(QString::fromStdString(workers), painter.font(), place.size()));
    }
    const QString id = QString::fromStdString(task.Id());
    const QFontMetricsF metrics(painter.font());
    // The rectangle is only as wide as the id's advance plus one, on a single line, 14 units above
    // the box's bottom.
    painter.drawText(QRectF(cell.left + 2, cell.top + ND::BoxHeight - 14, metrics.horizontalAdvance(id) + 1,
                            metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, id);
}

void DrawConnector(QPainter& painter, const NetworkNode& from, const NetworkNode& to, bool critical,
                   const DiagramColours& colours) {
    // The shaft runs to the tip at (x2, y2) with a 1-unit pen. The two barbs run from (x3, y3) and
    // (x4, y4) to the same tip with a 2-unit pen.
    const Connector arrow = ConnectorBetween(from, to, 1, 1);
    const QColor& colour = critical ? colours.red : colours.black;
    const QPointF tip(arrow.x2, arrow.y2);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(QPointF(arrow.x1, arrow.y1), tip);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(QPointF(arrow.x3, arrow.y3), tip);
    painter.drawLine(QPointF(arrow.x4, arrow.y4), tip);
}

void DrawCell(QPainter& painter, const NetworkDiagram& diagram, const NetworkNode& cell,
              const DiagramColours& colours) {
    const Project& project = *diagram.GetProject();
    // An exception thrown from here on goes up to PaintNetworkDiagram, which counts it against
    // this cell.
    const Task& task = *project.Item(cell.Id);
    DrawBox(painter, cell, task, colours);
    DrawTexts(painter, cell, task, AssignedWorkersText(project, task.Id()), colours);
    for (const auto& successor : project.GetSuccessorTasks(task.Id())) {
        const NetworkNode* target = nullptr;
        int32_t row = 0, column = 0;
        // A successor with no place in the network gets no arrow.
        if (diagram.NodeInNetwork(successor->Id(), target, row, column))
            DrawConnector(painter, cell, *target, IsCriticalConnector(task, *successor), colours);
    }
}

}  // namespace

std::optional<RuntimeError> PaintNetworkDiagram(QPainter& painter, const NetworkDiagram& diagram,
                                                const QPalette& palette) {
    const DiagramColours colours(palette);
    std::optional<RuntimeError> failure;
    for (const NetworkNode* cell : diagram.TaskCells()) {
        try {
            DrawCell(painter, diagram, *cell, colours);
        } catch (const std::exception& error) {
            // Later failures are dropped. The kept message names the first failing task's id.
            if (!failure) failure = DrawingFailure(error, "task " + cell->Id);
        }
    }
    return failure;
}

}  // namespace qm
