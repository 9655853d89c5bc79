/*
 * Checks NearestClearPlace and LeastCoveringPlace using tables of obstacle sets for a 100 by 100
 * window wanted at (300, 200) in an 800 by 600 area. Each test compares the returned place with
 * the expected one, or with no value when no place fits.
 */
#include <QtTest>
#include <optional>
#include <vector>

#include "runtime/ui/ClearPlace.h"

using namespace qm;

using Rects = std::vector<QRect>;
// Q_DECLARE_METATYPE lets these types be QTest columns and be read back by QFETCH.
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
        // Left of the obstacle the window starts at 200 - 4 - 100 = 96.
        QTest::newRow("room only on the far side") << Rects{QRect(200, 0, 600, 600)} << std::optional(QRect(96, 200, 100, 100));
        // Below the obstacle the window would end at 524 + 100 = 624, past the area's bottom at
        // 600.
        QTest::newRow("room only off the area") << Rects{QRect(0, 0, 800, 520)} << std::optional<QRect>();
    }
    void movesTheLeastDistanceToAPlaceClearOfEveryObstacle() {
        QFETCH(Rects, obstacles);
        QFETCH(std::optional<QRect>, expected);
        const std::optional<QRect> place = NearestClearPlace(QRect(300, 200, 100, 100), obstacles, QRect(0, 0, 800, 600));
        QCOMPARE(place, expected);
        // Only a found place can be checked with StandsClear.
        if (place) QVERIFY(StandsClear(*place, obstacles));
    }

    // The same window, kept clear of the obstacles, covering least of what it had better avoid.
    void coversTheLeastOfWhatItAvoids_data() {
        QTest::addColumn<Rects>("obstacles");
        QTest::addColumn<Rects>("avoided");
        QTest::addColumn<std::optional<QRect>>("expected");
        QTest::newRow("room clear of it: the nearest such place")
            << Rects{} << Rects{QRect(250, 150, 80, 140)} << std::optional(QRect(334, 200, 100, 100));
        QTest::newRow("nearer room clear of the obstacles only: the nearest clear of both")
            << Rects{QRect(250, 150, 80, 140)} << Rects{QRect(330, 100, 200, 300)} << std::optional(QRect(226, 294, 100, 100));
        QTest::newRow("no room clear of it: the least of it covered")
            << Rects{} << Rects{QRect(0, 0, 800, 560)} << std::optional(QRect(300, 500, 100, 100));
        QTest::newRow("two to cover: the smaller part")
            << Rects{} << Rects{QRect(0, 0, 380, 600), QRect(420, 0, 380, 600)} << std::optional(QRect(316, 200, 100, 100));
        QTest::newRow("no room clear of the obstacles") << Rects{QRect(0, 0, 800, 520)} << Rects{} << std::optional<QRect>();
    }
    void coversTheLeastOfWhatItAvoids() {
        QFETCH(Rects, obstacles);
        QFETCH(Rects, avoided);
        QFETCH(std::optional<QRect>, expected);
        QCOMPARE(LeastCoveringPlace(QRect(300, 200, 100, 100), obstacles, avoided, QRect(0, 0, 800, 600)), expected);
    }
};

QTEST_MAIN(tst_ClearPlace)
#include "tst_ClearPlace.moc"
