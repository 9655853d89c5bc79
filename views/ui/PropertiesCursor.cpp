#include "views/ui/PropertiesCursor.h"

#include <QPainter>
#include <QPixmap>

namespace qm {

namespace {

// A sheet with a folded corner and three lines of text, under the tip of an arrow.
QPixmap PropertiesPicture() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const QPointF sheet[] = {{8.5, 6.5}, {22.5, 6.5}, {27.5, 11.5}, {27.5, 29.5}, {8.5, 29.5}};
    painter.drawPolygon(sheet, 5);
    painter.drawLine(QPointF(22.5, 6.5), QPointF(22.5, 11.5));
    painter.drawLine(QPointF(22.5, 11.5), QPointF(27.5, 11.5));
    painter.setPen(QPen(QColor(0, 0, 160), 2));
    for (int y : {16, 21, 26}) painter.drawLine(QPointF(12, y), QPointF(24, y));
    // The arrow that points with the hot spot.
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    const QPointF arrow[] = {{0.5, 0.5}, {0.5, 11.5}, {3.5, 8.5}, {6, 13}, {8, 12}, {5.5, 7.5}, {9.5, 7.5}};
    painter.drawPolygon(arrow, 7);
    return picture;
}

}  // namespace

const QCursor& PropertiesCursor() {
    static const QCursor cursor(PropertiesPicture(), 0, 0);
    return cursor;
}

}  // namespace qm
