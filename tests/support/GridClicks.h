#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace qm::test {

// A mouse click on the middle of a grid's body cell (row from 1), as the learner makes it.
template <typename Grid>
void ClickCell(Grid* grid, int row, int col) {
    const QRect place = grid->CellPlace(row, col);
    QVERIFY2(!place.isEmpty(), "cell out of view");
    QWidget* target = grid->childAt(place.center());
    QVERIFY2(target, "the cell's middle lies outside the grid");
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, place.center()));
}

// The same for a plain table, whose body rows count from 1 as well.
inline void ClickCell(QTableWidget* grid, int row, int col) {
    QTableWidgetItem* cell = grid->item(row - 1, col);
    QVERIFY2(cell, "no such cell");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
}

// Turns the mouse wheel over the middle of the grid's body by `notches`, downward when positive,
// as the learner does.
template <typename Grid>
void WheelGrid(Grid* grid, int notches) {
    QWidget* body = grid->viewport();
    const QPointF middle = QRectF(body->rect()).center();
    QWheelEvent wheel(middle, body->mapToGlobal(middle), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(body, &wheel);
}

// Clicks the vertical scroll bar's arrow, a row at a time, until the bar stands at its top
// (`down` false) or bottom.
template <typename Grid>
void ScrollGridToEnd(Grid* grid, bool down) {
    QScrollBar* bar = grid->verticalScrollBar();
    QVERIFY2(bar->isVisible(), "the grid has no scroll bar");
    const QPoint arrow(bar->width() / 2, down ? bar->height() - bar->width() / 2 : bar->width() / 2);
    for (int row = 0; row < 100 && bar->value() != (down ? bar->maximum() : bar->minimum()); ++row)
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
    QCOMPARE(bar->value(), down ? bar->maximum() : bar->minimum());
}

// Opens the list's drop-down as a click on its arrow does, moves the mouse onto the entry and
// clicks it. The move is what lets the drop-down take the click: one that comes too soon where
// the opening click was is taken for its release.
inline void PickFromDropDown(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* entries = list->view();
    QVERIFY2(entries->isVisible(), "the drop-down closed as it opened");
    QWidget* area = entries->viewport();
    const QPoint middle = entries->visualRect(entries->model()->index(index, list->modelColumn())).center();
    const QPoint entry(std::min(middle.x(), area->width() / 2), middle.y());
    for (const QPoint& on : {QPoint(area->width() - 1, area->height() - 1), QPoint(0, 0), entry}) QTest::mouseMove(area, on);
    QTest::mouseClick(area, Qt::LeftButton, {}, entry);
}

// Answers the next modal dialog once it is shown.
inline void WhenDialogShows(std::function<void(QDialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
    });
}

}  // namespace qm::test
