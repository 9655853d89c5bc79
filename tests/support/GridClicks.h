#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace qm::test {

// A mouse click on the middle of a grid's body cell (row from 1), as the learner makes it.
template <typename Grid>
void ClickCell(Grid* grid, int row, int col) {
    const QRect place = grid->CellPlace(row, col);
    QVERIFY2(!place.isEmpty(), "cell out of view");
    QWidget* target = grid->childAt(place.center());
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, place.center()));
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
