#include <QScrollBar>
#include <QtTest>

#include "platform/headless/ScriptedPrompter.h"
#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/PlatformScope.h"
#include "tests/views/ViewsTestProject.h"
#include "tests/views/ui/ViewsUiSupport.h"
#include "views/ui/NetworkDiagramCtl.h"

using qm::NetworkDiagramCtl;
using qm::Task;
using qm::test::CloseNextModal;
using qm::test::CountColour;
using qm::test::ModalSeen;
using qm::test::ViewImage;
using qm::test::ViewsProject;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// 1 → 2 and 1 → 3 → 4: 1 at (20, 20), 2 at (150, 20), 3 at (150, 130), 4 at (280, 20).
struct ColourProject : ViewsProject {
    ColourProject() {
        Progress(Add("1"), 99.5);  // critical, not quite complete
        Add("2", {"1"}).SetFloat(3);
        Add("3", {"1"});           // critical
        Complete(Add("4", {"3"}));  // float 0 but complete
        AddWorker("Ann", qm::Worker::OnProject, {"3"});
        AddWorker("Bob", qm::Worker::OnProject, {"3"});
        AddWorker("Cy", qm::Worker::OnProject, {"3"});
        AddWorker("Dee", qm::Worker::OnProject, {"3"});
    }
};

}  // namespace

class tst_NetworkDiagramCtl : public QObject {
    Q_OBJECT

private slots:
    void boxesAndArrowsFollowTheColourRules() {
        ColourProject p;
        NetworkDiagramCtl control;
        qm::test::SetViewSize(control, {500, 400});
        control.SetProject(p.project.get());
        const QImage image = ViewImage(control);
        // Critical and incomplete: red outline with a doubled top edge.
        QVERIFY(CountColour(image, QRect(40, 18, 40, 7), kRed) > 60);
        QCOMPARE(CountColour(image, QRect(19, 19, 84, 64), kBlack) > 0, true);  // its name and id
        // Float 3: black outline, no red.
        QCOMPARE(CountColour(image, QRect(148, 18, 86, 66), kRed), 0);
        QVERIFY(CountColour(image, QRect(170, 18, 40, 4), kBlack) > 40);
        // Complete with float 0: black, no red, both diagonals through the middle.
        QCOMPARE(CountColour(image, QRect(281, 18, 83, 66), kRed), 0);
        QVERIFY(CountColour(image, QRect(318, 48, 4, 4), kBlack) > 0);
        // Arrows: 1 → 3 red (both critical), 1 → 2 black (float 3), 3 → 4 red (a critical source
        // not complete; the target's completion does not count).
        QVERIFY(CountColour(image, QRect(122, 103, 5, 5), kRed) > 0);
        QCOMPARE(CountColour(image, QRect(110, 45, 30, 10), kRed), 0);
        QVERIFY(CountColour(image, QRect(110, 45, 30, 10), kBlack) > 0);
        QVERIFY(CountColour(image, QRect(252, 103, 5, 5), kRed) > 0);
        // The workers' names under box 3 only: "Ann, Bob, Cy, ..." in two or more lines.
        QVERIFY(qm::test::CountDark(image, QRect(146, 195, 88, 30)) > 40);
        QCOMPARE(qm::test::CountDark(image, QRect(16, 85, 88, 30)), 0);
    }

    // Long names under a box stop where the next row begins, an ellipsis saying more are left out.
    void workerNamesStayInTheirRow() {
        ViewsProject p;
        p.Add("1");
        for (const char* name : {"Rosalind Achterberg", "Mirela Constantin", "Bartholomew Okonkwo"})
            p.AddWorker(name, qm::Worker::OnProject, {"1"});
        NetworkDiagramCtl control;
        qm::test::SetViewSize(control, {500, 400});
        control.SetProject(p.project.get());
        const QImage image = ViewImage(control);
        QVERIFY(qm::test::CountDark(image, QRect(16, 85, 88, 40)) > 40);
        // Box 1 stands at (20, 20): its row ends at 130.
        QCOMPARE(qm::test::CountDark(image, QRect(0, 130, 200, 60)), 0);
    }

    void pressAndReleaseOnABoxOpensItsTaskNoHighlightLeft() {
        qm::test::RunFixture f;
        NetworkDiagramCtl control;
        qm::test::SetViewSize(control, {600, 300});
        control.SetProject(f.project.get());
        control.show();
        QWidget* port = control.viewport();
        // Task 4 stands in column 3, row 2: box (280, 130)–(360, 190).
        const QPoint onTask4(300, 150);
        QTest::mousePress(port, Qt::LeftButton, {}, onTask4);
        QCOMPARE(control.Highlighted().has_value(), true);
        QCOMPARE(ViewImage(control).pixelColor(350, 180).rgb(), QColor(0, 0, 0).rgb());  // inverted white
        ModalSeen seen;
        CloseNextModal(seen);
        QTest::mouseRelease(port, Qt::LeftButton, {}, onTask4);
        QCOMPARE(seen.title, QString("Task Information : 4"));
        QCOMPARE(seen.parent, control.window());
        QVERIFY(!control.Highlighted());
        QCOMPARE(ViewImage(control).pixelColor(350, 180).rgb(), control.palette().color(QPalette::Base).rgb());
        QCOMPARE(f.prompter.Questions().size(), size_t(0));
    }

    void draggingOffABoxOpensNothing() {
        qm::test::RunFixture f;
        NetworkDiagramCtl control;
        qm::test::SetViewSize(control, {600, 300});
        control.SetProject(f.project.get());
        control.show();
        QWidget* port = control.viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, QPoint(60, 50));
        QVERIFY(control.Highlighted());
        QMouseEvent move(QEvent::MouseMove, QPointF(120, 50), port->mapToGlobal(QPointF(120, 50)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(port, &move);
        QVERIFY(!control.Highlighted());
        QCOMPARE(port->cursor().shape(), Qt::ArrowCursor);
        ModalSeen seen;
        CloseNextModal(seen);
        QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(120, 50));
        QCoreApplication::processEvents();
        QCOMPARE(seen.count, 0);
        QVERIFY(!control.Highlighted());
    }

    void thePointerOverABoxIsThePropertiesIcon() {
        ViewsProject p;
        p.Add("1");
        NetworkDiagramCtl control;
        control.SetProject(p.project.get());
        control.show();
        QWidget* port = control.viewport();
        QMouseEvent over(QEvent::MouseMove, QPointF(50, 50), port->mapToGlobal(QPointF(50, 50)), Qt::NoButton, {}, {});
        QApplication::sendEvent(port, &over);
        QCOMPARE(port->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(!control.Highlighted());  // no button down: nothing lit
    }

    void withoutAProjectNothingIsPaintedAndTheCanvasIsSmall() {
        ViewsProject empty;  // outlives the control, which leaves its events when it goes
        NetworkDiagramCtl control;
        qm::test::SetViewSize(control, {200, 150});
        QCOMPARE(control.PageSizePixels(), QSize(100 / 15, 100 / 15));
        const QImage image = ViewImage(control);
        QCOMPARE(CountColour(image, image.rect(), control.palette().color(QPalette::Base)),
                 image.width() * image.height());
        QVERIFY(!control.horizontalScrollBar()->isEnabled());
        // No tasks: an empty drawing, no error.
        control.SetProject(empty.project.get());
        QCOMPARE(control.PageSizePixels(), QSize(150, 100));
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QVERIFY(!control.Highlighted());
    }

    void scrollRangesFollowTheDrawing() {
        ViewsProject p;
        p.Chain(3);  // 3 columns: 430 × 120
        ViewsProject wide;
        wide.Chain(400);
        NetworkDiagramCtl control;
        qm::test::SetViewSize(control, {400, 300});
        control.SetProject(p.project.get());
        QCOMPARE(control.viewport()->size(), QSize(400, 300));
        QScrollBar* across = control.horizontalScrollBar();
        QVERIFY(across->isEnabled());
        QCOMPARE(across->maximum(), 30);
        QCOMPARE(across->singleStep(), 40);
        QCOMPARE(across->pageStep(), 400);
        QVERIFY(!control.verticalScrollBar()->isEnabled());
        // A rule adds tasks: the page grows and the range follows.
        p.Add("4", {"3"});
        p.Add("5", {"4"});
        p.project->Events().ScopeChange.Raise();
        QCOMPARE(control.PageSizePixels(), QSize(690, 120));
        QCOMPARE(across->maximum(), 290);
        // Scrolled to the end, then the window grows: the view stays where the bar says.
        across->setValue(across->maximum());
        qm::test::SetViewSize(control, {600, 300});
        QCOMPARE(across->maximum(), 90);
        QCOMPARE(across->value(), 90);
        // Far beyond 16-bit scroll ranges.
        control.SetProject(wide.project.get());
        QCOMPARE(across->maximum(), 399 * 130 + 20 + 150 - 600);
    }

    void aCellThatFailsIsSkippedAndReportedOncePerBuild() {
        qm::test::PlatformScope scope;
        qm::ScriptedPrompter prompter;
        qm::Platform().prompter = &prompter;
        ViewsProject p;
        p.Add("1");
        p.Add("2", {"1"}).SetDefectMode(4);  // no defect pools to read: its percent fails
        p.Add("3", {"2"});
        NetworkDiagramCtl control;
        qm::test::SetViewSize(control, {500, 200});
        control.SetProject(p.project.get());
        control.show();
        QImage image = ViewImage(control);
        QVERIFY(CountColour(image, QRect(19, 19, 64, 64), QColor(255, 0, 0)) > 0);   // 1 drawn
        QVERIFY(CountColour(image, QRect(279, 19, 64, 64), QColor(255, 0, 0)) > 0);  // 3 drawn
        QTRY_COMPARE(prompter.Questions().size(), size_t(1));
        QVERIFY(QString::fromStdString(prompter.Questions()[0].text).contains("task 2"));
        ViewImage(control);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Questions().size(), size_t(1));
        p.project->Events().ScopeChange.Raise();
        ViewImage(control);
        QTRY_COMPARE(prompter.Questions().size(), size_t(2));
    }
};

QTEST_MAIN(tst_NetworkDiagramCtl)
#include "tst_NetworkDiagramCtl.moc"
