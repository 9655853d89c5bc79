#include <QPainter>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
#include "tests/views/ViewsTestProject.h"
#include "tests/views/ui/ViewsUiSupport.h"
#include "views/BarChart.h"
#include "views/ui/BarChartCtl.h"
#include "views/ui/BarChartPainter.h"

using qm::BarChartCtl;
using qm::Task;
using qm::test::CloseNextModal;
using qm::test::CountColour;
using qm::test::ModalSeen;
using qm::test::SetViewSize;
using qm::test::ViewImage;
using qm::test::ViewsProject;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// A chain of `count` tasks, task i planned on days 5i to 5i + 10 and now a day later, each with
// `floatDays` of float and its late finish on day `lateFinish`.
ViewsProject Staircase(int count, int16_t floatDays, int16_t lateFinish) {
    ViewsProject p;
    p.Chain(count);
    for (int i = 1; i <= count; ++i) {
        Task& task = *p.project->Item(i);
        task.SetEarlyStartDay(static_cast<int16_t>(5 * i));
        task.SetEarlyFinishDay(static_cast<int16_t>(5 * i + 10));
        task.SetLateFinishDay(lateFinish);
        task.SetFloat(floatDays);
        task.SetBaseline();
        task.SetEarlyStartDay(static_cast<int16_t>(5 * i + 1));
        task.SetEarlyFinishDay(static_cast<int16_t>(5 * i + 11));
    }
    return p;
}

int CountEither(const QImage& image, const QRect& area) {
    return CountColour(image, area, kRed) + CountColour(image, area, kBlue);
}

}  // namespace

class tst_BarChartCtl : public QObject {
    Q_OBJECT

private slots:
    // A long Id keeps a blank gap before its task's name, wider than the gaps between letters.
    void idsAndNamesStayApart() {
        ViewsProject p;
        p.Add("1");
        p.Add("1000").SetName("Kickoff");
        BarChartCtl control;
        SetViewSize(control, {400, 300});
        control.SetProject(p.project.get());
        const QImage image = ViewImage(control);
        // The second row's text band: the Id from x 4, then the name.
        const int top = qm::BarChart::RowY(2) - 4;
        std::vector<bool> dark;
        for (int x = 0; x < 120; ++x) dark.push_back(qm::test::CountDark(image, QRect(x, top, 1, 16)) > 0);
        const auto first = std::find(dark.begin(), dark.end(), true);
        const auto last = std::find(dark.rbegin(), dark.rend(), true).base();
        int widestGap = 0, gap = 0;
        for (auto x = first; x != last; ++x) {
            gap = *x ? 0 : gap + 1;
            widestGap = std::max(widestGap, gap);
        }
        QVERIFY2(widestGap >= 4, qPrintable(QString("widest gap %1 px").arg(widestGap)));
    }

    void headerAndNamesStayInViewWhenScrolled() {
        ViewsProject p = Staircase(40, 0, 230);
        BarChartCtl control;
        SetViewSize(control, {400, 300});
        control.SetProject(p.project.get());
        QImage image = ViewImage(control);
        const QColor light3D = control.palette().color(QPalette::Midlight);
        QCOMPARE(image.pixelColor(5, 5).rgb(), light3D.rgb());  // the "Task Name" cell
        QVERIFY(CountEither(image, QRect(201, 33, 199, 267)) > 0);
        control.horizontalScrollBar()->setValue(500);
        control.verticalScrollBar()->setValue(400);
        image = ViewImage(control);
        QCOMPARE(image.pixelColor(5, 5).rgb(), light3D.rgb());
        QVERIFY(CountColour(image, QRect(200, 0, 200, 32), light3D) > 1000);  // week captions
        QCOMPARE(CountEither(image, QRect(0, 0, 400, 32)), 0);                // no bar over the header
        QCOMPARE(CountEither(image, QRect(0, 32, 200, 268)), 0);              // nor over the names
        QVERIFY(CountEither(image, QRect(201, 33, 199, 267)) > 0);            // the bars scrolled in view
        QVERIFY(qm::test::CountDark(image, QRect(0, 33, 200, 267)) > 100);  // names
    }

    void barsAndTheTodayLine() {
        ViewsProject p = Staircase(3, 5, 40);  // blue bars: only the today line is red
        Task& first = *p.project->Item(1);
        ViewsProject::Progress(first, 40);
        first.SetEarlyStartDay(6);
        p.project->SetCalendarTime(7);
        BarChartCtl control;
        SetViewSize(control, {500, 200});
        control.SetProject(p.project.get());
        const QImage image = ViewImage(control);
        QVERIFY(CountColour(image, QRect(257, 40, 3, 150), kRed) > 20);  // dotted at 8 · 7 + 202
        QCOMPARE(CountColour(image, QRect(0, 0, 257, 200), kRed), 0);
        QCOMPARE(CountColour(image, QRect(0, 0, 500, 33), kRed), 0);
        // Task 1, row 1: planned bar 240–320 hatched blue, current bar from 248, grey progress.
        QVERIFY(CountColour(image, QRect(241, 37, 78, 14), kBlue) > 50);
        const QColor grey = control.palette().color(QPalette::Disabled, QPalette::Text);
        QCOMPARE(image.pixelColor(252, 44).rgb(), grey.rgb());
        QVERIFY(image.pixelColor(300, 44).rgb() != grey.rgb());  // past 40 percent
    }

    void pagesBelowTheFirstRowOfPagesHaveWeekAndTodayLines() {
        ViewsProject p = Staircase(40, 5, 230);  // 1,344 high; blue bars
        p.project->SetCalendarTime(7);
        qm::BarChart chart;
        chart.SetProject(p.project.get());
        // The third page of 400 units, as printed: no scrolling, no frozen parts.
        QImage page(600, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.translate(0, -800);
        QVERIFY(!qm::PaintBarChart(painter, chart, QApplication::palette(), {QRectF(), 0, 0, false}));
        painter.end();
        QVERIFY(CountColour(page, QRect(258, 0, 1, 400), kRed) > 100);  // today, day 7
        QVERIFY(CountColour(page, QRect(280, 0, 1, 400), QApplication::palette().color(QPalette::Midlight)) > 300);
    }

    void aClickOnANameOpensItsTask() {
        qm::test::RunFixture f;
        BarChartCtl control;
        SetViewSize(control, {500, 300});
        control.SetProject(f.project.get());
        control.show();
        QWidget* port = control.viewport();
        struct Click {
            QPoint press, release;
            QString opened;
        };
        const Click clicks[] = {
            {{50, 70}, {50, 70}, "Task Information : 2"},
            {{50, 40}, {50, 100}, "Task Information : 3"},  // pressed on one name, released on another
            {{50, 280}, {50, 280}, "Task Information : 6"}, // below the last row: the last task
            {{300, 70}, {300, 70}, ""},                     // the bars answer nothing
            {{50, 20}, {50, 20}, ""},                       // nor the header
        };
        for (const Click& click : clicks) {
            QTest::mousePress(port, Qt::LeftButton, {}, click.press);
            QMouseEvent move(QEvent::MouseMove, QPointF(click.release), port->mapToGlobal(QPointF(click.release)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(port, &move);
            ModalSeen seen;
            CloseNextModal(seen);
            QTest::mouseRelease(port, Qt::LeftButton, {}, click.release);
            QCoreApplication::processEvents();
            QCOMPARE(seen.title, click.opened);
            QVERIFY(!control.Highlighted());
        }
        // Nothing stays inverted: the name cells show their usual colours.
        QCOMPARE(ViewImage(control).pixelColor(190, 50).rgb(), control.palette().color(QPalette::Base).rgb());
        QCOMPARE(f.prompter.Questions().size(), size_t(0));
    }

    void theHighlightFollowsThePositionNotTheId() {
        // Ids that do not run 1, 2, 3: the highlight meets the row under the pointer.
        ViewsProject p;
        p.Add("30");
        p.Add("10", {"30"});
        p.Add("20", {"10"});
        BarChartCtl control;
        SetViewSize(control, {400, 200});
        control.SetProject(p.project.get());
        control.show();
        QTest::mousePress(control.viewport(), Qt::LeftButton, {}, QPoint(190, 80));
        QCOMPARE(control.Highlighted(), std::optional<int32_t>(2));
        const QImage image = ViewImage(control);
        QCOMPARE(image.pixelColor(190, 80).rgb(), QColor(0, 0, 0).rgb());
        QCOMPARE(image.pixelColor(190, 50).rgb(), control.palette().color(QPalette::Base).rgb());
    }

    void scrollRangesInPixels() {
        ViewsProject p = Staircase(2, 0, 45);  // 600 wide, 128 high
        BarChartCtl control;
        SetViewSize(control, {400, 300});
        control.SetProject(p.project.get());
        QCOMPARE(control.PageSizePixels(), QSize(600, 128));
        QScrollBar* across = control.horizontalScrollBar();
        QVERIFY(across->isEnabled());
        QCOMPARE(across->maximum(), 200);
        QCOMPARE(across->singleStep(), 40);
        QCOMPARE(across->pageStep(), 400);
        QVERIFY(!control.verticalScrollBar()->isEnabled());
        SetViewSize(control, {600, 300});
        QVERIFY(!across->isEnabled());  // exactly as wide as the view
        // The weekly Change re-sizes the chart.
        p.project->Item(2)->SetLateFinishDay(95);
        p.project->Events().Change.Raise();
        QCOMPARE(control.PageSizePixels().width(), 1000);
        QCOMPARE(across->maximum(), 400);
    }

    void withoutTasksTheChartIsItsHeader() {
        ViewsProject empty;
        BarChartCtl control;
        SetViewSize(control, {300, 200});
        control.SetProject(empty.project.get());
        QCOMPARE(control.PageSizePixels(), QSize(200, 32));
        const QImage image = ViewImage(control);
        QCOMPARE(image.pixelColor(5, 5).rgb(), control.palette().color(QPalette::Midlight).rgb());
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(!control.Highlighted());
    }
};

QTEST_MAIN(tst_BarChartCtl)
#include "tst_BarChartCtl.moc"
