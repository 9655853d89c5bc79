/*
 * Paints the program's small icons in code rather than loading image files: each Draw function
 * paints one picture on a QPainter, Painted runs it on a transparent square pixmap with
 * antialiasing, and the two lookup functions keep the results in static maps built on their first
 * call. Coordinates in halves put one-pixel outlines on pixel centres, so antialiased strokes stay
 * sharp. A key missing from a map gives a null QIcon.
 */
#include "references/ui/ReferenceIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <map>

namespace qm {

namespace {

const QColor kOutline(70, 70, 70);
const QColor kFolder(235, 190, 80);
const QColor kPaper(250, 250, 250);
const QColor kBlue(60, 110, 190);

// The back of the folder, with its tab, is drawn a shade darker; the front then covers its lower
// part, a slanted flap when open and a plain rectangle when closed.
void DrawFolder(QPainter& p, bool open) {
    p.setPen(kOutline);
    p.setBrush(kFolder.darker(110));
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(kFolder);
    if (open) p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
    else p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

void DrawDocument(QPainter& p) {
    p.setPen(kOutline);
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
    p.setPen(QColor(150, 150, 150));
    // Four ruled lines, at y 6.5, 8.5, 10.5 and 12.5.
    for (int y = 6; y <= 12; y += 2) p.drawLine(QPointF(5.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void DrawBarChart(QPainter& p) {
    p.setPen(kOutline);
    p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(2, 3, 6, 2.5));
    p.drawRect(QRectF(5, 7, 7, 2.5));
    p.setBrush(QColor(200, 70, 60));
    p.drawRect(QRectF(9, 11, 6, 2.5));
}

void DrawNetwork(QPainter& p) {
    p.setPen(kOutline);
    p.drawLine(QPointF(4, 8), QPointF(12, 4));
    p.drawLine(QPointF(4, 8), QPointF(12, 12));
    p.setBrush(kPaper);
    for (QPointF centre : {QPointF(3.5, 8), QPointF(12.5, 4), QPointF(12.5, 12)})
        p.drawRect(QRectF(centre.x() - 2.5, centre.y() - 2, 5, 4));
}

void DrawInbox(QPainter& p) {
    p.setPen(kOutline);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 7));
    p.setBrush(kBlue.lighter(140));
    QPainterPath tray;
    tray.moveTo(1.5, 8.5);
    tray.lineTo(5.5, 8.5);
    tray.lineTo(6.5, 10.5);
    tray.lineTo(9.5, 10.5);
    tray.lineTo(10.5, 8.5);
    tray.lineTo(14.5, 8.5);
    tray.lineTo(14.5, 14.5);
    tray.lineTo(1.5, 14.5);
    tray.closeSubpath();
    p.drawPath(tray);
}

// A round button with an arrow pointing left (-1) or right (1).
void DrawArrow(QPainter& p, int direction) {
    p.setPen(QColor(40, 110, 40));
    p.setBrush(QColor(90, 170, 80));
    p.drawEllipse(QRectF(1.5, 1.5, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The head from the centre to the tip; the shaft from the centre to the other side.
    const double centre = 11.5, tip = centre + direction * 7.0;
    p.drawPolygon(QPolygonF({{tip, 11.5}, {centre, 5.5}, {centre, 17.5}}));
    // The min picks the shaft's left edge: direction 1 gives a tip at 18.5 and a shaft over 5.5 to
    // 11.5; direction -1 gives a tip at 4.5 and a shaft over 11.5 to 17.5.
    p.drawRect(QRectF(std::min(centre, centre - direction * 6.0), 9.5, 6, 4));
}

void DrawHome(QPainter& p) {
    p.setPen(kOutline);
    p.setBrush(QColor(200, 70, 60));
    p.drawPolygon(QPolygonF({{11.5, 2.5}, {21.5, 11.5}, {1.5, 11.5}}));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 11.5, 14, 9));
    p.setBrush(kBlue);
    p.drawRect(QRectF(9.5, 14.5, 4, 6));
}

// Takes a plain function pointer, so only lambdas without captures fit, as in the maps below; size
// is the pixmap's edge in pixels, 16 unless given.
QIcon Painted(void (*draw)(QPainter&), int size = 16) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

}  // namespace

QIcon ReferenceIcon(const std::string& key) {
    // Painted once, on the first call, and shared by every later call.
    static const std::map<std::string, QIcon> icons = {
        {"folder", Painted([](QPainter& p) { DrawFolder(p, false); })},
        {"open_folder", Painted([](QPainter& p) { DrawFolder(p, true); })},
        {"document", Painted(DrawDocument)},
        {"barchart", Painted(DrawBarChart)},
        {"network", Painted(DrawNetwork)},
        {"inbox", Painted(DrawInbox)},
    };
    auto found = icons.find(key);
    return found == icons.end() ? QIcon() : found->second;
}

QIcon BrowserIcon(const std::string& key) {
    // The toolbar's icons are painted at 23 pixels, the tree's at the default 16.
    static const std::map<std::string, QIcon> icons = {
        {"back", Painted([](QPainter& p) { DrawArrow(p, -1); }, 23)},
        {"forward", Painted([](QPainter& p) { DrawArrow(p, 1); }, 23)},
        {"home", Painted(DrawHome, 23)},
    };
    auto found = icons.find(key);
    return found == icons.end() ? QIcon() : found->second;
}

}  // namespace qm
