#include <QtTest>
#include <optional>
#include <vector>

#include "runtime/ui/ClearPlace.h"

using namespace qm;

using Rects = std::vector<QRect>;
Q_DECLARE_METATYPE(Rects)
Q_DECLARE_METATYPE(std::optional<QRect>)

class tst_ClearPlace : public QObject {
    Q_OBJECT

private slots:
    // A 100 by 100 window wanted at (300, 200) on an 800 by 600 area, 4 pixels kept from each obstacle.
    void movesTheLeastDistanceToAPlaceClearOfEveryObstacle_data() {
        QTest::addColumn<Rects>("obstacles");
        QTest::addColumn<std::optional<QRect>>("expected");
        QTest::newRow("nothing under it") << Rects{QRect(0, 0, 800, 50)} << std::optional(QRect(300, 200, 100, 100));
        QTest::newRow("an obstacle reaching in from the left")
            << Rects{QRect(250, 150, 80, 140)} << std::optional(QRect(334, 200, 100, 100));
        QTest::newRow("an obstacle closer than the gap")
            << Rects{QRect(0, 200, 298, 50)} << std::optional(QRect(302, 200, 100, 100));
        QTest::newRow("a bar across: below it, the nearer side")
            << Rects{QRect(0, 190, 800, 40)} << std::optional(QRect(300, 234, 100, 100));
        QTest::newRow("the nearest side taken: the next nearest")
            << Rects{QRect(250, 150, 80, 140), QRect(420, 150, 20, 300)} << std::optional(QRect(300, 294, 100, 100));
        QTest::newRow("room only on the far side") << Rects{QRect(200, 0, 600, 600)} << std::optional(QRect(96, 200, 100, 100));
        QTest::newRow("room only off the area") << Rects{QRect(0, 0, 800, 520)} << std::optional<QRect>();
    }
    void movesTheLeastDistanceToAPlaceClearOfEveryObstacle() {
        QFETCH(Rects, obstacles);
        QFETCH(std::optional<QRect>, expected);
        const std::optional<QRect> place = NearestClearPlace(QRect(300, 200, 100, 100), obstacles, QRect(0, 0, 800, 600));
        QCOMPARE(place, expected);
        if (place) QVERIFY(StandsClear(*place, obstacles));
    }
};

QTEST_MAIN(tst_ClearPlace)
#include "tst_ClearPlace.moc"
