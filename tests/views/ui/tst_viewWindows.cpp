/*
 * Qt tests for the diagram views, their windows and the reassign dialog's picture buttons. The
 * printing tests send the network diagram and bar chart controls to PDF files or to a recording
 * printer, then check the page count, the clips, the repeated week headings, the label widths and
 * what a failed job leaves behind. Each printing test installs a scripted prompter inside a
 * PlatformScope, so any error is recorded as a question rather than shown, and most then assert
 * that no question was asked. The window tests check sizes, child controls and on-screen
 * placement, and how the reassign dialog handles its buttons and the Enter key.
 */
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

#include "platform/headless/ScriptedPrompter.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/TextGridWidget.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmReassign.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/PdfFile.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/views/ViewsTestProject.h"
#include "tests/views/ui/ViewsUiSupport.h"
#include "views/BarChart.h"
#include "views/DiagramPages.h"
#include "views/ui/BarChartCtl.h"
#include "views/ui/NetworkDiagramCtl.h"
#include "views/ui/frmBarChart.h"
#include "views/ui/frmNetwork.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using qm::test::CloseNextModal;
using qm::test::ModalSeen;
using qm::test::ViewsProject;

namespace {

// A printer that refuses its second page, as a printer that fails in the middle of a job.
class FailingPrinter : public QPrinter {
public:
    FailingPrinter() : QPrinter(QPrinter::HighResolution) {}
    // The first page needs no newPage call, so the job fails exactly when the second page is
    // begun.
    bool newPage() override { return false; }
};

// Called before each job because one QPrinter object is reused across jobs. Landscape fixes the
// page width and height that the clip checks compare against.
void PrintToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
}

}  // namespace

class tst_viewWindows : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    // Each view prints the pages it counts, each clipped to the whole page, also straight after
    // a grid: the printer's engine outlives each job, and a grid paints in twips.
    void eachViewPrintsThePagesItCounts() {
        qm::test::PlatformScope scope;
        qm::ScriptedPrompter prompter;
        qm::Platform().prompter = &prompter;
        ViewsProject p;
        // With 60 chained tasks, late finish days 20, 40, … 1200 and the last task's early finish
        // at day 1200, the diagrams are wide enough that the test can assert more than one page
        // across.
        p.Chain(60);  // 60 columns: several pages across
        for (int i = 1; i <= 60; ++i) p.project->Item(i)->SetLateFinishDay(static_cast<int16_t>(20 * i));
        p.project->Item(60)->SetEarlyFinishDay(1200);
        const QString pdf = folder_.filePath("views.pdf");
        // A two-by-two grid with a text cell is printed on the same printer before each view in
        // the second pass, so each view must print correctly after a job in another unit.
        qm::TextGridWidget grid(2, 2);
        grid.SetColumns({{"Task", 2000}, {"Worker", 2000}});
        grid.SetText(1, 0, "Back-end Development");

        qm::NetworkDiagramCtl network;
        network.SetProject(p.project.get());
        qm::BarChartCtl chart;
        chart.SetProject(p.project.get());
        using Pages = std::function<const qm::DiagramPages&()>;
        // Each view is paired with a getter for its page layout, read only after PrintDocument has
        // laid the pages out.
        const std::pair<qm::DiagramCtl*, Pages> views[] = {
            {&network, [&]() -> const qm::DiagramPages& { return network.Diagram().Pages(); }},
            {&chart, [&]() -> const qm::DiagramPages& { return chart.Chart().Pages(); }}};
        QPrinter printer(QPrinter::HighResolution);
        // The first pass prints each view alone; the second prints the grid to a separate file
        // first, with the same printer object.
        for (const bool afterGrid : {false, true}) {
            for (const auto& [view, pages] : views) {
                const QString name = QString(view->metaObject()->className()) + (afterGrid ? " after a grid" : "");
                if (afterGrid) {
                    PrintToPdf(printer, folder_.filePath("grid.pdf"));
                    qm::PrintGrid(printer, grid, "Education Plan");
                }
                // The old file is removed so that the page count and clips are read from this
                // job's output alone.
                QFile::remove(pdf);
                PrintToPdf(printer, pdf);
                view->PrintDocument(printer);
                QVERIFY2(pages().across > 1, qPrintable(name));
                QCOMPARE(qm::test::PdfFile(pdf).PageCount(), pages().Count());
                const std::vector<std::vector<QRectF>> clips = qm::test::PdfFile(pdf).PageClips();
                QCOMPARE(int(clips.size()), pages().Count());
                // The page rectangle is the landscape printer's device area, against which the
                // union of each page's clips is compared.
                const QRectF page(0, 0, printer.width(), printer.height());
                for (const std::vector<QRectF>& pageClips : clips) {
                    QVERIFY2(!pageClips.empty(), qPrintable(name));
                    // The page's clips (the drawing, and the heading band a lower page repeats)
                    // together make up the page.
                    QRectF clip;
                    // The union of all clip rectangles on the page must match the page size within
                    // one unit and start at its origin.
                    for (const QRectF& part : pageClips) clip |= part;
                    QVERIFY2(qAbs(clip.width() - page.width()) < 1 && qAbs(clip.height() - page.height()) < 1 &&
                                 clip.topLeft() == page.topLeft(),
                             qPrintable(QString("%1: clip %2 x %3, page %4 x %5").arg(name).arg(clip.width())
                                            .arg(clip.height()).arg(page.width()).arg(page.height())));
                }
            }
        }
        // Every page of the bar chart shows the week headings of its column of pages in the
        // band at its top, the pages below the first too.
        const qm::DiagramPages& pages = chart.Chart().Pages();
        // Both factors start at 1 and are filled by GetPrinterScaling. The band is the chart's
        // header height scaled to printer units.
        double sx = 1, sy = 1;
        qm::GetPrinterScaling(sx, sy);
        const QRectF band(0, 0, printer.width(), qm::BarChart::HeaderHeight * sy);
        std::map<int, QStringList> weeks;
        // At this point pdf holds the last job, the bar chart printed after a grid. Only texts
        // shaped like W and digits whose start lies in the top band are collected, grouped by
        // page.
        for (const qm::test::PdfFile::Text& text : qm::test::PdfFile(pdf).Texts())
            if (QRegularExpression("^W\\d+$").match(text.text).hasMatch() && band.contains(text.start)) weeks[text.page] << text.text;
        for (int page = 1; page <= pages.Count(); ++page) {
            // Pages are numbered down each column first, so the top page of page p's column is (p
            // - 1) / down * down + 1; with down = 3, page 5 gives 4 / 3 * 3 + 1 = 4.
            const int top = (page - 1) / pages.down * pages.down + 1;
            QVERIFY2(!weeks[page].isEmpty() && weeks[page] == weeks[top],
                     qPrintable(QString("page %1: %2; its column's top page: %3").arg(page).arg(weeks[page].join(" ")).arg(weeks[top].join(" "))));
        }
        // More than one page down makes the check on the lower pages' headings meaningful.
        QVERIFY(chart.Chart().Pages().down > 1);
        QCOMPARE(prompter.Questions().size(), size_t(0));
    }

    // On the 1200 dpi printer each label of the network diagram is drawn as wide as the
    // diagram measured it on the screen, scaled by the printer's scaling: boxes, names and ids
    // keep their proportions.
    void theNetworkDiagramsLabelsPrintAsWideAsMeasured() {
        qm::test::PlatformScope scope;
        qm::ScriptedPrompter prompter;
        qm::Platform().prompter = &prompter;
        ViewsProject p;
        p.Chain(6);
        p.AddWorker("Rosalind Achterberg", qm::Worker::OnProject, {"1", "2"});
        p.AddWorker("Oskar Lindqvist", qm::Worker::OnProject, {"2"});
        p.project->Item(3)->SetName("Back-end Development of the ordering service");
        qm::NetworkDiagramCtl network;
        network.SetProject(p.project.get());
        qm::test::RecordingPrinter printer;
        // The recording printer runs at 1200 dpi, far from screen resolution, so unscaled widths
        // would fail the comparison below.
        QCOMPARE(printer.resolution(), 1200);
        network.PrintDocument(printer);
        QCOMPARE(prompter.Questions().size(), size_t(0));

        double sx = 1, sy = 1;
        qm::GetPrinterScaling(sx, sy);
        const QFontMetricsF screen(network.font());
        QStringList drawn;
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            drawn << text.text;
            // The expected width is the screen advance times the horizontal printer scaling. The
            // tolerance is 2 units plus 1 %: a label measured at 500 may be drawn from 493 to 507
            // wide.
            const double measured = screen.horizontalAdvance(text.text) * sx;
            QVERIFY2(qAbs(text.width - measured) < 2 + measured * 0.01,
                     qPrintable(QString("\"%1\" is drawn %2 wide, measured %3").arg(text.text).arg(text.width).arg(measured)));
        }
        // filter matches substrings, so each label only needs to occur within some drawn text.
        for (const char* label : {"1", "6", "Task 1", "Back-end", "Rosalind"})
            QVERIFY2(drawn.filter(label).size() > 0, label);
    }

    void aPrinterFailingMidJobLeavesNoFileAndOneError() {
        qm::test::PlatformScope scope;
        qm::ScriptedPrompter prompter;
        qm::Platform().prompter = &prompter;
        ViewsProject p;
        // A 60-task chain gives the network diagram more than one page, so the failing printer is
        // reached on page 2.
        p.Chain(60);
        const QString pdf = folder_.filePath("failed.pdf");
        QFile::remove(pdf);
        qm::NetworkDiagramCtl network;
        network.SetProject(p.project.get());
        FailingPrinter printer;
        PrintToPdf(printer, pdf);
        network.PrintDocument(printer);
        // The failed job must leave no partial PDF and raise one error whose text names page 2.
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(prompter.Questions().size(), size_t(1));
        QVERIFY(QString::fromStdString(prompter.Questions()[0].text).contains("page 2"));
    }

    void theWindowsHoldTheirControlAndASizeGrip() {
        ViewsProject p;
        p.Chain(3);
        qm::frmNetwork network;
        network.SetProject(p.project.get());
        network.show();
        QCOMPARE(network.windowTitle(), QString("Network Diagram"));
        // The network window opens at 520 by 341, with its control filling the whole client area
        // and a size grip in the corner.
        QCOMPARE(network.size(), QSize(520, 341));
        auto* control = network.findChild<qm::NetworkDiagramCtl*>("ctlNetworkDiagram");
        QVERIFY(control);
        QCOMPARE(control->geometry(), network.rect());
        QVERIFY(network.findChild<QSizeGrip*>("picCorner"));
        qm::frmBarChart chart;
        QCOMPARE(chart.windowTitle(), QString("Bar Chart"));
        QVERIFY(chart.findChild<qm::BarChartCtl*>("ctlBarChart"));

        // Asked for where it would run past the screen's corner, each opens whole on the screen.
        const QRect screen = network.screen()->availableGeometry();
        for (qm::DiagramWindow* window : {static_cast<qm::DiagramWindow*>(&network), static_cast<qm::DiagramWindow*>(&chart)}) {
            window->hide();
            window->move(screen.bottomRight() - QPoint(100, 80));
            window->show();
            QTRY_VERIFY2(screen.contains(window->frameGeometry()), qPrintable(window->windowTitle()));
        }
    }

    void theReassignDialogsButtonsOpenTheViews() {
        qm::test::RunFixture f;
        qm::frmApp app;  // sets the openers of the dialogs' picture buttons
        qm::Worker& dana = *f.project->Resources()->Item("Dana O'Neil");
        qm::frmReassign dialog(*f.project, dana);
        dialog.show();
        const std::pair<const char*, QString> buttons[] = {{"btnNetwork", "Network Diagram"},
                                                           {"btnBarchart", "Bar Chart"}};
        for (const auto& [button, caption] : buttons) {
            auto* picture = dialog.findChild<QPushButton*>(button);
            QVERIFY(picture->isEnabled());
            // CloseNextModal arms a closer that records the title and parent of the next modal
            // window. Each button must open its view as a modal child of the reassign dialog.
            ModalSeen seen;
            CloseNextModal(seen);
            picture->click();
            QCOMPARE(seen.title, caption);
            QCOMPARE(seen.parent, &dialog);
        }
        QCOMPARE(f.prompter.Questions().size(), size_t(0));
    }

    // With every picture button enabled, Enter in the task box presses none of them: it answers
    // with the typed task, as OK does.
    void enterInTheReassignTaskBoxPressesNoPictureButton() {
        qm::test::RunFixture f;
        qm::frmApp app;
        qm::Worker& dana = *f.project->Resources()->Item("Dana O'Neil");
        // Return and Enter from the keypad are both tried. The assignment is cleared first, so a
        // final value of "4" can only come from the typed text.
        for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            dana.SetTaskAssignment(1, "");
            qm::frmReassign dialog(*f.project, dana);
            dialog.show();
            // The dialog must be active before typing, or the key events would not reach the
            // focused task box.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto* box = dialog.findChild<QLineEdit*>("txtTaskId");
            QVERIFY(box->hasFocus());
            QTest::keyClicks(box, "4");
            // No button may be the default, so QDialog's default-button handling cannot press one.
            // All must be enabled, so the test cannot pass merely because they are disabled.
            for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
                QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
                QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
            }
            ModalSeen seen;
            CloseNextModal(seen);
            QTest::keyClick(box, enter);
            // processEvents gives any modal that Enter might open a chance to appear. An empty
            // recorded title then shows that none did.
            QCoreApplication::processEvents();
            QCOMPARE(seen.title, QString());
            QVERIFY(!dialog.isVisible());
            // The dialog closes accepted and stores the typed task in the worker's first
            // assignment.
            QVERIFY(dialog.Result());
            QCOMPARE(dana.TaskAssignment(1), std::string("4"));
        }
    }
};

QTEST_MAIN(tst_viewWindows)
#include "tst_viewWindows.moc"
