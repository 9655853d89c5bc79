#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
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
