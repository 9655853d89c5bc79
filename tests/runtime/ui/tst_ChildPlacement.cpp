#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "runtime/ui/ChildPlacement.h"

using namespace qm;

namespace {

constexpr int kTwipsPerPixel = 15;

WindowPlacement Twips(const QRect& pixels) {
    return {pixels.x() * kTwipsPerPixel, pixels.y() * kTwipsPerPixel, pixels.width() * kTwipsPerPixel,
            pixels.height() * kTwipsPerPixel};
}

}  // namespace

class tst_ChildPlacement : public QObject {
    Q_OBJECT

private slots:
    // A stored size below the window's least grows to it; a window stored whole inside the area
    // is kept whole inside at the size it takes, also near the area's right or bottom edge. One
    // the learner left partly out of view stays where it was left.
    void aStoredPlaceOpensAtTheWindowsLeastSize_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("whole");
        QTest::newRow("near the right edge") << QRect(540, 40, 40, 30) << true;
        QTest::newRow("near the bottom edge") << QRect(40, 360, 40, 30) << true;
        QTest::newRow("in the corner") << QRect(550, 360, 40, 30) << true;
        QTest::newRow("partly out of view") << QRect(560, 40, 100, 30) << false;
    }
    void aStoredPlaceOpensAtTheWindowsLeastSize() {
        QFETCH(QRect, stored);
        QFETCH(bool, whole);
        QMdiArea area;
        area.resize(600, 400);
        QMdiSubWindow* child = area.addSubWindow(new QLabel("Planning"));
        child->setMinimumSize(240, 160);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const QRect room = area.viewport()->rect();
        QVERIFY(room.contains(QRect(0, 0, 590, 390)));

        PlaceChild(*child, Twips(stored), false);
        const QRect placed = child->geometry();
        QCOMPARE(placed.size(), QSize(240, 160));
        if (whole) {
            QVERIFY2(room.contains(placed), qPrintable(QString("%1,%2 in %3x%4").arg(placed.x()).arg(placed.y())
                                                           .arg(room.width()).arg(room.height())));
        } else {
            QCOMPARE(placed.topLeft(), stored.topLeft());
        }
    }
};

QTEST_MAIN(tst_ChildPlacement)
#include "tst_ChildPlacement.moc"
