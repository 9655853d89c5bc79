/*
 * Qt Test cases for the reports window and its charts, run against a started application or
 * against a ReportChart built on its own. Each application test opens an AppTestSession, starts an
 * frmApp with StartApp and finds the window through Reports. The cases then advance weeks, click
 * or key through the history tree, drive the print menu through a replaced printer-dialog runner,
 * or resize the MDI sub-window and check what the charts lay out. The helpers in the anonymous
 * namespace gather the line series, the tree's node texts, the defect-pool name sets, the legend's
 * layout faults and the saved placement string. cleanup clears the dialog runner after each test
 * so the next test starts with no runner.
 */
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QValueAxis>
#include <QtTest>
#include <map>
#include <tuple>

#include "project/DefectPool.h"
#include "project/Defects.h"
#include "runtime/AppSettings.h"
#include "runtime/Registry.h"
#include "runtime/ui/Printing.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/PdfFile.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/WholeTexts.h"
#include "views/ui/BarChartCtl.h"
#include "views/ui/HistoryView.h"
#include "views/ui/NetworkDiagramCtl.h"
#include "views/ui/ReportChart.h"
#include "views/ui/frmReports.h"

using qm::frmApp;
using qm::frmReports;
using qm::PrinterDialog;
using qm::test::AppTestSession;
using qm::test::RunOneWeek;
using qm::test::StartApp;

namespace {

// Object names of the ReportChart children whose line series are checked week by week in the first
// test.
const char* const kCharts[] = {"chrtQPI", "chrtFinalCost", "chrtEstFinish", "chrtDefects", "chrtCostStatus"};

// Returns whatever frmReports::Loaded finds in the application's MDI area. The tests expect
// nullptr once the window has been closed, so callers must not assume a window is there.
frmReports* Reports(frmApp& app) { return frmReports::Loaded(*app.MdiArea()); }

// The named ReportChart must exist as a child of the window. Each series is passed through
// qobject_cast, so a series that is not a QLineSeries is added as a null entry rather than
// skipped.
QList<QLineSeries*> Lines(frmReports& reports, const char* chart) {
    QList<QLineSeries*> lines;
    for (QAbstractSeries* series : reports.findChild<qm::ReportChart*>(chart)->chart()->series())
        lines << qobject_cast<QLineSeries*>(series);
    return lines;
}

// Returns the first-column text of each top-level item in tree order. An empty tree gives an empty
// list.
QStringList NodeTexts(QTreeWidget& tree) {
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) texts << tree.topLevelItem(i)->text(0);
    return texts;
}

// The defect pools the quality chart is tried with: the demo course's, four long names among
// short ones, many short ones, and one name longer than any window is wide.
std::vector<std::pair<QString, QStringList>> PoolSets() {
    // Builds "Project" followed by "Module 1 Defects", "Module 2 Defects" and so on. numbered(18)
    // therefore holds 18 names, the last being "Module 17 Defects".
    auto numbered = [](int count) {
        QStringList names{"Project"};
        for (int pool = 1; pool < count; ++pool) names << QString("Module %1 Defects").arg(pool);
        return names;
    };
    // The first element of each pair is the label that the data functions put into the test-row
    // names. The second is the list of pool names, in the order they are added.
    return {
        {"the demo's five", {"Project", "Requirements", "Design", "Code", "Docs"}},
        {"nine with four long names",
         {"Project", "Requirements", "Design", "Code", "Docs", "Defects found in the booking engine's services",
          "Accessibility defects of the reception desk console", "Defects of the online payment and reminder text interfaces",
          "Data migration defects from the eleven clinics"}},
        {"twelve short", {"Project", "Analysis", "Design", "Database", "Services", "Screens", "Manuals", "Migration",
                          "Payments", "Reminders", "Console", "Reports"}},
        {"18", numbered(18)},
        {"25", numbered(25)},
        {"100, a legend higher than the window", numbered(100)},
        {"one of 150 characters",
         {"Project", "Defects found by the reception staff of the eleven physiotherapy clinics during the acceptance tests "
                     "of the booking, moving and cancelling screens"}},
    };
}

// What keeps a name of the chart's legend from being read whole where the chart is seen: a name
// missing, cut, running past its column's width, out of the view or off the chart's background,
// over the plot, or over another name.
QStringList LegendProblems(qm::ReportChart& chart, const QStringList& names) {
    // Each problem is one readable sentence. The caller joins them into the failure message, so an
    // empty list means the legend passed.
    QStringList problems;
    std::vector<std::pair<QString, QRectF>> shown;
    // Only visible text items that descend from the chart's legend are gathered. Axis labels and
    // titles elsewhere in the scene are left out.
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() && chart.Legend().isAncestorOf(text)) {
            // A negative textWidth means the item has no fixed wrapping width. In that case the
            // document's ideal width is treated as the column the text has.
            const double width = text->textWidth() < 0 ? text->document()->idealWidth() : text->textWidth();
            // One pixel of slack absorbs rounding. A wider document means a word could not be
            // wrapped within the column.
            if (text->document()->size().width() > width + 1) problems << text->toPlainText() + " runs past its column";
            // Scene rectangles are stored with the text so the overlap and containment checks
            // below need no second scene walk.
            shown.emplace_back(text->toPlainText(), text->sceneBoundingRect());
        }
    // A legend higher than the view is read by scrolling: all the view shows from top to bottom.
    QScrollBar* scrolling = chart.verticalScrollBar();
    // The scroll position is saved so that measuring both ends of the legend leaves the view as
    // the test found it.
    const int scrolled = scrolling->value();
    scrolling->setValue(scrolling->minimum());
    // The viewport is mapped at the top and at the bottom of the scroll range, and the two
    // rectangles are united. Everything a reader can reach by scrolling therefore counts as seen.
    QRectF seen = chart.mapToScene(chart.viewport()->rect()).boundingRect();
    scrolling->setValue(scrolling->maximum());
    seen |= chart.mapToScene(chart.viewport()->rect()).boundingRect();
    scrolling->setValue(scrolled);
    // The plot area is in chart coordinates, so it is mapped into scene coordinates to compare
    // with the text rectangles.
    const QRectF plot = chart.chart()->mapRectToScene(chart.chart()->plotArea());
    // The chart's background: the largest rectangle the chart draws of its own.
    QRectF card;
    // Among the chart's visible rectangle children, excluding the legend item itself, the one with
    // the largest area is kept. An empty card has zero area, so the first visible rectangle always
    // replaces it.
    for (QGraphicsItem* item : chart.chart()->childItems())
        if (auto* rect = dynamic_cast<QGraphicsRectItem*>(item); rect && rect->isVisible() && item != &chart.Legend())
            if (const QRectF area = rect->sceneBoundingRect(); area.width() * area.height() > card.width() * card.height()) card = area;
    for (const QString& name : names) {
        // If two pools share a name, the first shown text with that name is the one checked.
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const auto& text) { return text.first == name; });
        // A missing name is reported once, and its other checks are skipped, since there is no
        // rectangle to test.
        if (found == shown.end()) {
            problems << "\"" + name + "\" is not shown";
            continue;
        }
        const QRectF place = found->second;
        // The one-pixel margin keeps a text lying exactly on the view's edge from failing through
        // rounding.
        if (!seen.adjusted(-1, -1, 1, 1).contains(place))
            problems << QString("\"%1\" lies out of view (%2, %3, %4 x %5)").arg(name).arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
        if (!card.adjusted(-1, -1, 1, 1).contains(place)) problems << "\"" + name + "\" lies off the chart's background";
        // Any touch with the plot area counts. The legend's names must lie entirely below or
        // beside it.
        if (place.intersects(plot)) problems << "\"" + name + "\" lies over the plot";
        // The entry found for this name is skipped by address. Both rectangles shrink by a pixel,
        // so names that only share an edge do not count as overlapping.
        for (const auto& other : shown)
            if (&other != &*found && other.second.adjusted(1, 1, -1, -1).intersects(place.adjusted(1, 1, -1, -1)))
                problems << "\"" + name + "\" lies over \"" + other.first + "\"";
    }
    return problems;
}

// Joins the four saved placement values, each followed by a space, with "-" for any value that was
// never saved. A 600 by 420 window placed at 30, 40 reads "450 600 9000 6300 ", fifteen times each
// pixel figure.
std::string Placement() {
    std::string placement;
    for (const char* name : {"ReportsLeft", "ReportsTop", "ReportsWidth", "ReportsHeight"})
        placement += qm::GetAppRegKeyValue(name, "-") + " ";
    return placement;
}

}  // namespace

// Each private slot below is a test function that QtTest runs in declaration order. A slot name
// ending in _data supplies the rows for the slot of the same name without that suffix.
class tst_frmReports : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function. Several runners capture the test's locals by
    // reference, and resetting here keeps a later print from calling one after those locals are
    // gone.
    void cleanup() { qm::SetPrinterDialogRunner(nullptr); }


    // At start-up the window is visible, active and on its first tab. Its bar chart and network
    // diagram are bound to the application's project, and the history tree is empty.
    void opensAtStartUpAndFollowsEveryWeek() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmReports* reports = Reports(app);
        QVERIFY(reports);
        QVERIFY(reports->isVisible());
        QCOMPARE(reports->windowTitle(), QString("Reports"));
        QCOMPARE(app.MdiArea()->activeSubWindow()->widget(), reports);
        QCOMPARE(reports->GetTabControl()->currentIndex(), 0);
        QCOMPARE(reports->findChild<qm::BarChartCtl*>("ctlBarChart")->GetProject(), app.Project().get());
        QCOMPARE(reports->findChild<qm::NetworkDiagramCtl*>("ctlNetworkDiagram")->GetProject(), app.Project().get());
        auto* tree = reports->findChild<QTreeWidget*>("tvwHistory");
        QCOMPARE(tree->topLevelItemCount(), 0);

        // The pool count is read before any week runs so it can be compared with the quality
        // chart's line count afterwards.
        const int pools = app.Project()->Defects()->Count();
        // Before run w, each line holds w points. The one exception is "Earned Value Planned",
        // which is excused because its count does not follow the week. After three runs the QPI
        // line holds 4 points.
        for (int week = 1; week <= 3; ++week) {
            for (const char* chart : kCharts) {
                for (QLineSeries* line : Lines(*reports, chart))
                    QVERIFY2(line->count() == week || line->name() == "Earned Value Planned", chart);
            }
            RunOneWeek(app);
        }
        // The quality chart draws one line per defect pool.
        QCOMPARE(Lines(*reports, "chrtDefects").size(), pools);
        QCOMPARE(Lines(*reports, "chrtQPI").front()->count(), 4);
        QCOMPARE(Lines(*reports, "chrtQPI").front()->name(), QString("PPI"));
        // The estimated-finish chart plots each estimate divided by five. Its point index 3 pairs
        // with Item(4), which fits items being counted from 1, as Item(1) is used for the first
        // pool below.
        QCOMPARE(Lines(*reports, "chrtEstFinish").front()->at(3).y(),
                 app.Project()->ProjectFinishEstimates()->Item(4)->Value() / 5.0);

        // Three live weeks, the last selected and shown as the session's history holds it.
        QCOMPARE(NodeTexts(*tree), (QStringList{"Week 1", "Week 2", "Week 3"}));
        QCOMPARE(tree->currentItem()->text(0), QString("Week 3"));
        const std::string history = app.History();
        // Weeks in the history string begin with a NUL followed by "\r\n". Skipping three
        // characters from the last NUL leaves the last week's own lines, which are then compared
        // with CRLF turned into LF.
        QString lastWeek = QString::fromStdString(history.substr(history.rfind('\0') + 3));
        QCOMPARE(reports->findChild<QTextEdit*>("txtHistory")->toPlainText(), lastWeek.replace("\r\n", "\n"));

        // The Reports command again rebuilds the history from the session's, in the same window.
        app.Menus().Button("Reports")->trigger();
        // Triggering the Reports command again reuses the window that is already loaded instead of
        // opening a second one.
        QCOMPARE(Reports(app), reports);
        QCOMPARE(NodeTexts(*tree), (QStringList{"Week 1", "Week 2", "Week 3"}));
        // After the rebuild, the shown text starts at the week's leading line break, unlike the
        // text taken from the history string above.
        QVERIFY(reports->findChild<QTextEdit*>("txtHistory")->toPlainText().startsWith("\n"));
    }

    void anOlderWeekShownKeepsItsText() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmReports* reports = Reports(app);
        // The explicit length of 21 is needed because the string holds NULs, which would end a
        // plain C-string constructor early. "\0\r\nfirst\r\n" is 10 characters and
        // "\0\r\nsecond\r\n" is 11.
        reports->SetHistory(std::string("\0\r\nfirst\r\n\0\r\nsecond\r\n", 21));
        auto* tree = reports->findChild<QTreeWidget*>("tvwHistory");
        auto* text = reports->findChild<QTextEdit*>("txtHistory");
        // Loading a history selects its last week and shows its text, with each CRLF turned into
        // LF.
        QCOMPARE(text->toPlainText(), QString("\nsecond\n"));
        reports->GetTabControl()->setCurrentIndex(frmReports::HistoryTab);
        const QRect node = tree->visualItemRect(tree->topLevelItem(0));
        // The click lands on the centre of the first node, "Week 1", and its text replaces the
        // last week's.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
        QCOMPARE(text->toPlainText(), QString("\nfirst\n"));
        // Text posted to the live week leaves an older, selected week's text in place.
        reports->PostToHistory("live");
        QCOMPARE(text->toPlainText(), QString("\nfirst\n"));
        // A lone NUL opens a new week, and the tree moves to that new node.
        reports->PostToHistory(std::string(1, '\0'));
        QCOMPARE(tree->currentItem()->text(0), QString("Week 3"));
        // With the live week selected again, the posted line shows with a trailing line break.
        // There is no leading break because the NUL was posted without "\r\n".
        reports->PostToHistory("third");
        QCOMPARE(text->toPlainText(), QString("third\n"));
    }

    // A week reached with the keys shows as a clicked one does; printing prints the text shown.
    void theHistoryKeysShowTheWeekTheyReach() {
        // Each section of the 31-character history is 10 or 11 characters, in the same form as in
        // the previous test.
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmReports* reports = Reports(app);
        // Loading selects "third", the last week, so the first Up key moves to "second".
        reports->SetHistory(std::string("\0\r\nfirst\r\n\0\r\nsecond\r\n\0\r\nthird\r\n", 31));
        reports->GetTabControl()->setCurrentIndex(frmReports::HistoryTab);
        auto* tree = reports->findChild<QTreeWidget*>("tvwHistory");
        auto* text = reports->findChild<QTextEdit*>("txtHistory");
        // The tree needs focus, or the key clicks would not move its current item.
        tree->setFocus();
        // The steps run Up, Up, Down and End from the last week. Home is checked on its own
        // afterwards and should return to the first week.
        const std::pair<Qt::Key, const char*> steps[] = {
            {Qt::Key_Up, "second"}, {Qt::Key_Up, "first"}, {Qt::Key_Down, "second"}, {Qt::Key_End, "third"}};
        for (const auto& [key, week] : steps) {
            QTest::keyClick(tree, key);
            // The texts are trimmed so that the week separator's line breaks do not affect the
            // comparison.
            QCOMPARE(text->toPlainText().trimmed(), QString(week));
        }
        QTest::keyClick(tree, Qt::Key_Home);
        QCOMPARE(text->toPlainText().trimmed(), QString("first"));
    }

    void openSessionShowsTheOpenedHistoryAndRestartAnEmptyOne() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        RunOneWeek(app);
        // The path is taken after one week. The file opened later is expected to hold a history of
        // that single week.
        const QString saved = app.SessionFolder() + "/Week 2.qlf";
        RunOneWeek(app);
        frmReports* before = Reports(app);
        QCOMPARE(before->findChild<QTreeWidget*>("tvwHistory")->topLevelItemCount(), 2);

        // The test prompter answers the file dialog that the Open command raises with this path.
        session.prompter.AnswerFile(saved.toStdString());
        // The item is enabled by hand because a disabled QAction ignores trigger().
        app.Menus().mnuSessionOpenItem->setEnabled(true);
        app.Menus().mnuSessionOpenItem->trigger();
        frmReports* opened = Reports(app);
        // Opening a session loads a new reports window rather than refilling the old one.
        QVERIFY(opened && opened != before);
        QVERIFY(opened->isVisible());
        QCOMPARE(NodeTexts(*opened->findChild<QTreeWidget*>("tvwHistory")), QStringList{"Week 1"});
        // The new window's bar chart is bound to the opened project.
        QCOMPARE(opened->findChild<qm::BarChartCtl*>("ctlBarChart")->GetProject(), app.Project().get());

        // This item is also enabled by hand before it is triggered.
        app.Menus().mnuSessionRestartItem->setEnabled(true);
        app.Menus().mnuSessionRestartItem->trigger();
        frmReports* restarted = Reports(app);
        QVERIFY(restarted && restarted != opened);
        // A restart gives an empty history and a QPI line holding only its first point.
        QCOMPARE(restarted->findChild<QTreeWidget*>("tvwHistory")->topLevelItemCount(), 0);
        QCOMPARE(Lines(*restarted, "chrtQPI").front()->count(), 1);
    }

    // Each tab proposes landscape, except the history tab. That tab proposes portrait and then
    // raises a second dialog with no Selection choice. What is printed must match the tab shown.
    void filePrintProposesTheOrientationAndPrintsTheTabShown() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        RunOneWeek(app);
        frmReports* reports = Reports(app);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("out.pdf");
        std::vector<std::pair<int32_t, QPageLayout::Orientation>> dialogs;
        // The runner accepts while confirmations is above zero before its decrement. With 1, the
        // first dialog is accepted, leaving 0, and the second is refused.
        int confirmations = 99;
        // The runner records each dialog's flags and the orientation already set on the printer.
        // It then sends accepted prints to a PDF file.
        qm::SetPrinterDialogRunner([&](PrinterDialog, QPrinter& printer, QWidget*, int32_t flags) {
            dialogs.emplace_back(flags, printer.pageLayout().orientation());
            if (confirmations-- <= 0) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        // The old PDF and the dialog record are cleared first, so each check sees only this
        // print's file and dialogs.
        auto printTab = [&](int tab) {
            QFile::remove(pdf);
            dialogs.clear();
            reports->GetTabControl()->setCurrentIndex(tab);
            app.Menus().mnuPrintItem->trigger();
        };
        // Tabs 0 to 6 are the view and chart tabs, each printed after a single landscape dialog.
        // The history tab is left for the checks below.
        for (int tab = 0; tab < 7; ++tab) {
            printTab(tab);
            QCOMPARE(dialogs.size(), size_t{1});
            QCOMPARE(dialogs[0].second, QPageLayout::Landscape);
        }
        // The view tabs print the pages their controls count; a chart takes one page.
        printTab(frmReports::BarChartTab);
        // The PDF's page count must equal the count of pages the bar chart's own layout reports.
        QCOMPARE(qm::test::PdfFile(pdf).PageCount(), reports->findChild<qm::BarChartCtl*>()->Chart().Pages().Count());
        printTab(frmReports::NetworkDiagramTab);
        QCOMPARE(qm::test::PdfFile(pdf).PageCount(), reports->findChild<qm::NetworkDiagramCtl*>()->Diagram().Pages().Count());
        // Every chart tab from PPI through earned value prints exactly one page.
        for (int tab = frmReports::PPITab; tab <= frmReports::EarnedValueTab; ++tab) {
            printTab(tab);
            QCOMPARE(qm::test::PdfFile(pdf).PageCount(), 1);
        }

        // The history: portrait, then the window's own dialog without a Selection choice.
        printTab(frmReports::HistoryTab);
        QCOMPARE(dialogs.size(), size_t{2});
        QCOMPARE(dialogs[0].second, QPageLayout::Portrait);
        QCOMPARE(dialogs[0].first, 0);
        QCOMPARE(dialogs[1].first, qm::PrintNoSelection);
        QVERIFY(qm::test::PdfFile(pdf).PageCount() >= 1);
        // Cancelling the second dialog prints nothing.
        confirmations = 1;
        printTab(frmReports::HistoryTab);
        QCOMPARE(dialogs.size(), size_t{2});
        QVERIFY(!QFile::exists(pdf));
        // Only the questions the first week raised are tolerated; printing raised none of its own.
        QVERIFY(session.prompter.Questions().size() <= 2);  // the two questions of the first week only
    }

    // An output file in a folder that does not exist makes printing fail. Both the chart path and
    // the history path must then raise one critical message.
    void aFailingPrinterIsReported() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmReports* reports = Reports(app);
        qm::SetPrinterDialogRunner([](PrinterDialog, QPrinter& printer, QWidget*, int32_t) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName("/nonexistent-folder/out.pdf");
            return true;
        });
        // PPITab and HistoryTab cover the chart print path and the history print path.
        for (int tab : {int(frmReports::PPITab), int(frmReports::HistoryTab)}) {
            const size_t before = session.prompter.Questions().size();
            reports->GetTabControl()->setCurrentIndex(tab);
            app.Menus().mnuPrintItem->trigger();
            QCOMPARE(session.prompter.Questions().size(), before + 1);
            QCOMPARE(session.prompter.Questions().back().icon, qm::MsgIcon::Critical);
            // The message must contain the number 482.
            QVERIFY(session.prompter.Questions().back().text.find("482") != std::string::npos);
        }
    }

    void placementAndDividerSurviveReopening() {
        AppTestSession session;
        frmApp app;
        // The main window is sized before start-up so that the sub-window's default size is
        // predictable.
        app.resize(1000, 760);
        StartApp(app);
        QMdiSubWindow* frame = app.MdiArea()->activeSubWindow();
        // Opened at the default size.
        QCOMPARE(frame->size(), QSize(661, 435));
        // Moving and resizing the sub-window saves its placement at once, as fifteen times each
        // pixel value: 30, 40, 600 and 420 become 450, 600, 9000 and 6300.
        frame->setGeometry(30, 40, 600, 420);
        QCOMPARE(Placement(), std::string("450 600 9000 6300 "));
        auto* divider = Reports(app)->findChild<QSplitter*>("btnDivider");
        Reports(app)->GetTabControl()->setCurrentIndex(frmReports::HistoryTab);
        // The splitter only records its position on the mouse release. That release stores 2250,
        // which is fifteen times the 150-pixel first pane.
        divider->setSizes({150, divider->width() - 150});
        QTest::mouseRelease(divider->handle(1), Qt::LeftButton);
        QCOMPARE(qm::GetAppRegKeyValue("HistoryDiv", ""), std::string("2250"));

        // A minimized window keeps the placement saved for its normal geometry.
        frame->showMinimized();
        QCOMPARE(Placement(), std::string("450 600 9000 6300 "));
        frame->close();
        // QTRY is needed because the window only goes away once the event loop has processed the
        // close.
        QTRY_VERIFY(Reports(app) == nullptr);

        app.Menus().Button("Reports")->trigger();
        frame = app.MdiArea()->activeSubWindow();
        // Reopening restores the geometry that was saved.
        QCOMPARE(frame->geometry(), QRect(30, 40, 600, 420));
        Reports(app)->GetTabControl()->setCurrentIndex(frmReports::HistoryTab);
        divider = Reports(app)->findChild<QSplitter*>("btnDivider");
        // The divider is set after the history tab is laid out, so the check waits for it.
        QTRY_COMPARE(divider->sizes().value(0), 150);
        // A divider recorded past the text's room is brought back within it.
        qm::SaveAppRegKeyValue("HistoryDiv", "99999");
        frame->close();
        QTRY_VERIFY(Reports(app) == nullptr);
        app.Menus().Button("Reports")->trigger();
        Reports(app)->GetTabControl()->setCurrentIndex(frmReports::HistoryTab);
        divider = Reports(app)->findChild<QSplitter*>("btnDivider");
        // After clamping, the text pane keeps at least 40 pixels, and the tree pane is still wider
        // than the 150 pixels saved before.
        QTRY_VERIFY(divider->sizes().value(1) >= 40);
        QVERIFY(divider->sizes().value(0) > 150);
    }

    void aTinyWindowKeepsItsControlsAndShowsOnlyTheTabShown() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        frmReports* reports = Reports(app);
        QMdiSubWindow* frame = app.MdiArea()->activeSubWindow();
        // The frame may refuse 60 by 60 and keep its minimum size. Either way the pages must stay
        // usable.
        frame->resize(60, 60);
        QTabWidget* tabs = reports->GetTabControl();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // The events are processed so the new tab is laid out and shown before its size is
            // read.
            QCoreApplication::processEvents();
            QWidget* page = tabs->widget(tab);
            QVERIFY(page->isVisible());
            // The tab's title names the failing page in the message.
            QVERIFY2(page->width() >= 20 && page->height() >= 20, qPrintable(tabs->tabText(tab)));
            // Only the current page is visible; every other page of the tab widget is hidden.
            for (int other = 0; other < tabs->count(); ++other)
                if (other != tab) QVERIFY(!tabs->widget(other)->isVisible());
        }
        // After growing again, the tab shown fills the tab's page.
        frame->resize(700, 500);
        // The quality tab, after the window grows back, checks that the pages widen again.
        tabs->setCurrentIndex(frmReports::QualityTab);
        QCoreApplication::processEvents();
        QVERIFY(tabs->currentWidget()->width() > 600);
    }

    // At every width from the narrowest the window takes to 1,200 pixels, at its default height
    // and at the lowest it takes, every week label of every chart reads whole, at the start
    // (weeks 0 to 12) and after 20 weeks (weeks 9 to 21); so do the charts' other texts.
    void weekLabelsReadWholeAtEveryWidth() {
        AppTestSession session;
        frmApp app;
        // The wide main window gives the frame room for every width up to 1,200 pixels.
        app.resize(1300, 760);
        StartApp(app);
        frmReports* reports = Reports(app);
        QMdiSubWindow* frame = app.MdiArea()->activeSubWindow();
        QCOMPARE(frame->size(), QSize(661, 435));
        // Collects visible scene texts starting with "Wk", sorted so that label order does not
        // affect the comparison.
        auto weekLabels = [](qm::ReportChart& chart) {
            QStringList labels;
            for (QGraphicsItem* item : chart.scene()->items())
                if (const auto* label = dynamic_cast<const QGraphicsTextItem*>(item); label && label->isVisible())
                    if (label->toPlainText().startsWith("Wk")) labels << label->toPlainText();
            labels.sort();
            return labels;
        };
        // Each pair gives the weeks to run and the first week label expected. After 0 weeks the
        // labels are Wk 0 to Wk 12; after 20 weeks they are Wk 9 to Wk 21, thirteen labels each
        // time.
        for (const auto& [weeks, first] : {std::pair{0, 0}, std::pair{20, 9}}) {
            // Weeks run until the QPI count passes the target, capped at 25 runs. The start
            // already holds one point, so the count ends at weeks + 1.
            for (int week = 0; week < 25 && app.Project()->QPIs()->Count() <= weeks; ++week) RunOneWeek(app);
            QCOMPARE(app.Project()->QPIs()->Count(), weeks + 1);
            QStringList expected;
            for (int week = first; week <= first + 12; ++week) expected << QString("Wk %1").arg(week);
            expected.sort();
            // Only the chart tabs are cast to ReportChart. QVERIFY stops the test if a tab in that
            // range is not one.
            for (int tab = frmReports::PPITab; tab <= frmReports::EarnedValueTab; ++tab) {
                reports->GetTabControl()->setCurrentIndex(tab);
                auto* chart = qobject_cast<qm::ReportChart*>(reports->GetTabControl()->currentWidget());
                QVERIFY(chart);
                // The widths step by 5 from 400 to 1200, which is 161 sizes for each height. A
                // frame held at its minimum reports its real size in the message.
                for (int height : {435, frame->minimumHeight()})
                    for (int width = 400; width <= 1200; width += 5) {
                        frame->resize(width, height);
                        QCoreApplication::processEvents();
                        const QString where = QString("%1 weeks, %2 x %3 px: ").arg(weeks).arg(frame->width()).arg(frame->height());
                        // WholeTexts::CutIn lists the chart texts it finds cut, so any entry fails
                        // the test.
                        const QStringList cut = qm::test::WholeTexts::CutIn(*chart);
                        QVERIFY2(cut.isEmpty(), qPrintable(where + cut.join("; ")));
                        QVERIFY2(weekLabels(*chart) == expected, qPrintable(where + weekLabels(*chart).join(", ")));
                    }
            }
        }
    }

    // However many defect pools and however long their names, at the window's least size and at
    // its default, in the main window of a 1024 x 768 and of a 1366 x 768 screen: the window
    // fits the main window, the chart stands whole inside it, and every name of the quality
    // chart's legend is shown whole, in view (scrolled to, where the legend is higher than the
    // window), below the plot, clear of the other names.
    void theQualityLegendReadsWholeAtTheLeastWidth_data() {
        // Seven pool sets on two screens give 14 rows, named by set and screen size.
        QTest::addColumn<QStringList>("pools");
        QTest::addColumn<QSize>("screen");
        for (const auto& [set, pools] : PoolSets())
            for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)})
                QTest::newRow(qPrintable(QString("%1, %2 x %3").arg(set).arg(screen.width()).arg(screen.height()))) << pools << screen;
    }
    void theQualityLegendReadsWholeAtTheLeastWidth() {
        QFETCH(QStringList, pools);
        QFETCH(QSize, screen);
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // The main window is resized after start-up to the row's screen size, so the MDI area
        // limits the frame.
        app.resize(screen);
        frmReports* reports = Reports(app);
        qm::Defects& defects = *app.Project()->Defects();
        while (defects.Count() > 0) defects.Remove(defects.Item(1)->Name());
        // The old pools are removed first, by the name of the first item, until none remain. The
        // row's pools are then added in order.
        for (const QString& name : pools) {
            auto pool = std::make_shared<qm::DefectPool>();
            pool->SetName(name.toStdString());
            defects.Add(pool);
        }
        // Setting the project again makes the window rebuild its charts from the new pools.
        reports->SetProject(app.Project());
        reports->GetTabControl()->setCurrentIndex(frmReports::QualityTab);
        QMdiSubWindow* frame = app.MdiArea()->activeSubWindow();
        QCOMPARE(frame->widget(), reports);
        auto* chart = reports->findChild<qm::ReportChart*>("chrtDefects");
        // A size of 1 by 1 is clamped to the window's least size. 661 by 435 is the default size
        // that earlier tests expect.
        for (const auto& [size, at] : {std::pair{QSize(1, 1), "least"}, std::pair{QSize(661, 435), "default"}}) {
            frame->resize(size);
            QCoreApplication::processEvents();
            const QString where = QString("%1 size, %2 x %3 px: ").arg(at).arg(frame->width()).arg(frame->height());
            // Even at its least size, the frame must fit inside the MDI area of the screen being
            // tested.
            QVERIFY2(frame->width() <= app.MdiArea()->width() && frame->height() <= app.MdiArea()->height(),
                     qPrintable(where + QString("the main window's area is %1 x %2").arg(app.MdiArea()->width()).arg(app.MdiArea()->height())));
            // The chart's rectangle is mapped into the window's coordinates so it can be compared
            // with the window's own rectangle.
            const QRect inWindow(chart->mapTo(reports, QPoint(0, 0)), chart->size());
            QVERIFY2(reports->rect().contains(inWindow), qPrintable(where + "the chart stands out of the window"));
            const QStringList problems = LegendProblems(*chart, pools);
            QVERIFY2(problems.isEmpty(), qPrintable(where + problems.join("; ")));
        }
    }

    // However many defect pools, every line of the chart has a pen (colour, line style and
    // width) and a point marker that no other line of it has, and the legend draws each
    // pool's key with its line's pen and marker: on the screen and on paper.
    void everyLineHasAPenOfItsOwnAndItsLegendKeyDrawsIt_data() {
        // Nine pools stay under the first ten colours. 25 and 150 pools force pens and markers to
        // combine.
        QTest::addColumn<int>("pools");
        for (const int pools : {9, 25, 150}) QTest::newRow(qPrintable(QString("%1 pools").arg(pools))) << pools;
    }
    void everyLineHasAPenOfItsOwnAndItsLegendKeyDrawsIt() {
        QFETCH(int, pools);
        // The chart is built alone, with no application, so only its Fill and Print are exercised.
        qm::ReportChart chart("chrtDefects", "Defects", "%.0f");
        qm::ChartTable table;
        QStringList names;
        for (int pool = 1; pool <= pools; ++pool) {
            qm::ChartColumn column;
            column.name = QString("Pool %1").arg(pool).toStdString();
            names << QString::fromStdString(column.name);
            // Row r of pool p holds r times p, filling every row but the last. Each line then has
            // a slope of its own.
            for (int row = 0; row < qm::ChartRows - 1; ++row) column.values[row] = row * pool;
            table.columns.push_back(column);
        }
        chart.Fill(table);
        chart.resize(1000, 700);
        chart.show();
        QCoreApplication::processEvents();

        const QList<QLineSeries*> lines = [&] {
            QList<QLineSeries*> all;
            for (QAbstractSeries* series : chart.chart()->series()) all << qobject_cast<QLineSeries*>(series);
            return all;
        }();
        QCOMPARE(lines.size(), pools);
        // The marker's raw bytes let the images take part in an ordered map key.
        auto markerBytes = [](const QImage& image) { return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()); };
        std::map<std::tuple<QRgb, int, double, QByteArray>, QString> pens;
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const QPen pen = lines[index]->pen();
            // try_emplace refuses a key already present. The entry it returns names the pool that
            // already has that pen and marker.
            const auto [other, added] = pens.try_emplace({pen.color().rgb(), int(pen.style()), pen.widthF(), markerBytes(lines[index]->lightMarker())}, names[index]);
            QVERIFY2(added, qPrintable(names[index] + " is drawn as " + other->second + " is"));
        }
        // From the sixth line on, hues the first five do not have.
        QSet<QRgb> hues;
        // QColor::rgb forces full alpha, so only the hue is compared. Nine pools need 9 distinct
        // colours, and 25 or 150 pools need 10.
        for (qsizetype index = 0; index < std::min<qsizetype>(lines.size(), 10); ++index) hues << lines[index]->pen().color().rgb();
        QCOMPARE(hues.size(), std::min(pools, 10));

        // Pens count as equal by opaque colour, style and width. Widths are compared fuzzily to
        // absorb rounding in the device's units.
        auto samePen = [](const QPen& a, const QPen& b) { return a.color().rgb() == b.color().rgb() && a.style() == b.style() && qFuzzyCompare(a.widthF(), b.widthF()); };
        auto checkKeys = [&](const qm::test::RecordingPrinter& device, const QString& where) {
            const QFontMetricsF font(chart.font());
            for (qsizetype index = 0; index < lines.size(); ++index) {
                const qm::test::RecordingPrinter::Text* name = device.Find(names[index]);
                QVERIFY2(name, qPrintable(where + names[index] + " is not drawn"));
                // The device's units to the chart's pixels, from the name's drawn width.
                const double scale = name->width / font.horizontalAdvance(names[index]);
                // Top and bottom bound the name's line of text, from ascent above the baseline to
                // descent below it, in device units.
                const double top = name->baseline - font.ascent() * scale, bottom = name->baseline + font.descent() * scale;
                // The key: the nearest stroke left of the name, on its line.
                const qm::test::RecordingPrinter::Stroke* key = nullptr;
                // The key is the rightmost stroke on the same page that ends left of the name,
                // with one unit of slack, and whose centre lies within the name's line.
                for (const qm::test::RecordingPrinter::Stroke& stroke : device.Strokes())
                    if (stroke.page == name->page && stroke.place.right() <= name->left + 1 && stroke.place.center().y() > top &&
                        stroke.place.center().y() < bottom && (!key || stroke.place.right() > key->place.right()))
                        key = &stroke;
                // The key must lie within two font heights of the name, so a stroke from another
                // column is not taken as this name's key.
                QVERIFY2(key && name->left - key->place.right() < 2 * font.height() * scale, qPrintable(where + "no key before " + names[index]));
                QVERIFY2(samePen(key->pen, lines[index]->pen()),
                         qPrintable(where + QString("the key of %1 is drawn in %2, style %3, its line in %4, style %5").arg(names[index])
                                                .arg(key->pen.color().name()).arg(int(key->pen.style())).arg(lines[index]->pen().color().name())
                                                .arg(int(lines[index]->pen().style()))));
                // Its point marker, on the key.
                QVERIFY2(std::any_of(device.Pictures().begin(), device.Pictures().end(), [&](const auto& picture) {
                             // The marker picture's centre must fall on the key, allowing one unit
                             // left and right and one text height above and below.
                             return picture.page == key->page && key->place.adjusted(-1, -bottom + top, 1, bottom - top).contains(picture.place.center()) &&
                                    picture.image == lines[index]->lightMarker();
                         }), qPrintable(where + "the key of " + names[index] + " has not its line's marker"));
                // The line itself, on the plot, in the same pen and with the same marker.
                QVERIFY2(std::any_of(device.Strokes().begin(), device.Strokes().end(), [&](const auto& stroke) {
                             // The plotted line is a stroke in the same pen and more than twice
                             // the key's width, which tells it apart from the legend key.
                             return &stroke != key && samePen(stroke.pen, lines[index]->pen()) && stroke.place.width() > key->place.width() * 2;
                         }), qPrintable(where + names[index] + "'s line is not drawn in its pen"));
                const auto markers = std::count_if(device.Pictures().begin(), device.Pictures().end(), [&](const auto& picture) { return picture.image == lines[index]->lightMarker(); });
                // Rows 0 to ChartRows - 2 each draw a marker, and the legend key draws one more,
                // so at least ChartRows markers are needed.
                QVERIFY2(markers >= qm::ChartRows - 1 + 1, qPrintable(where + QString("%1 of %2's markers drawn").arg(markers).arg(names[index])));
            }
        };
        // On the screen: the chart's scene as the view shows it, scrolled or not.
        qm::test::RecordingPrinter screen;
        // The scene is rendered whole, not through the viewport, so legend parts scrolled out of
        // view are recorded too.
        QPainter painter(&screen);
        chart.scene()->render(&painter, QRectF(), chart.sceneRect());
        painter.end();
        checkKeys(screen, "on the screen: ");
        // The test stops after the first device that fails, so the paper runs do not repeat the
        // same failures.
        if (QTest::currentTestFailed()) return;
        for (QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            qm::test::RecordingPrinter paper;
            paper.setPageSize(QPageSize(QPageSize::A4));
            paper.setPageOrientation(orientation);
            // Print lays the chart out for the page, and the recording printer keeps the texts,
            // strokes and pictures it draws.
            chart.Print(paper);
            checkKeys(paper, QString("on A4, %1: ").arg(orientation == QPageLayout::Portrait ? "portrait" : "landscape"));
            if (QTest::currentTestFailed()) return;
        }
    }

    // Printed on either page from a chart of any width, the week labels read whole: the chart
    // is laid out at the page's size, its labels turned to fit it, before it is drawn. A page
    // too small for the chart's texts (A6 upright) has it laid out at the size they need and
    // drawn smaller, so no text is cut either, the legend's names included.
    void aPrintedChartsTextsReadWhole_data() {
        // The rows are the cost-status lines, four long pool names, and every set from PoolSets.
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("cost status") << QStringList{"Actual Costs", "Earned Value Planned", "Earned Value"};
        QTest::newRow("four long defect pools") << QStringList{"Requirements Defects", "Architecture and Design Defects",
                                                                "Construction Defects", "Documentation Defects"};
        for (const auto& [set, pools] : PoolSets()) QTest::newRow(qPrintable("defect pools: " + set)) << pools;
    }
    void aPrintedChartsTextsReadWhole() {
        QFETCH(QStringList, lines);
        qm::ReportChart chart("chrtTest", "Cumulative Value", "$%.0f");
        qm::ChartTable table;
        for (const QString& name : lines) {
            qm::ChartColumn column;
            column.name = name.toStdString();
            // Column c of row r holds 1000 times r times (c + 1). The values therefore rise into
            // thousands and widen the axis labels.
            for (int row = 0; row < qm::ChartRows - 1; ++row) column.values[row] = 1000.0 * row * (table.columns.size() + 1);
            table.columns.push_back(column);
        }
        QStringList labels;
        for (int row = 0; row < qm::ChartRows; ++row) {
            // Every row, the last one included, gets a label from "Wk 99" upwards. These long
            // labels need room or turning.
            table.labels[row] = "Wk " + std::to_string(99 + row);
            labels << QString::fromStdString(table.labels[row]);
        }
        chart.Fill(table);
        labels.sort();
        QTemporaryDir folder;
        const QString pdf = folder.filePath("chart.pdf");
        // Three page sizes, two chart widths and two orientations make twelve PDFs from the same
        // chart.
        for (QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::A5, QPageSize::A6})
            for (int width : {541, 1200})
                for (QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
                    // The chart is resized, shown and given its events before printing, so a
                    // different screen width is in force for each print.
                    chart.resize(width, 300);
                    chart.show();
                    QCoreApplication::processEvents();
                    // A high-resolution printer writes the PDF's texts at its own resolution,
                    // which must not cut them either.
                    QPrinter printer(QPrinter::HighResolution);
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(pdf);
                    printer.setPageSize(QPageSize(size));
                    printer.setPageOrientation(orientation);
                    chart.Print(printer);
                    const QString where = QString("%1, %2 px, %3: ").arg(QPageSize::name(size)).arg(width).arg(orientation);
                    QStringList weeks, texts;
                    for (const qm::test::PdfFile::Text& text : qm::test::PdfFile(pdf).Texts()) {
                        if (text.text.startsWith("Wk ")) weeks << text.text;
                        texts << text.text;
                    }
                    // A text ending in three dots, or in the single ellipsis character U+2026, was
                    // elided.
                    for (const QString& text : texts) QVERIFY2(!text.endsWith("...") && !text.endsWith(QChar(0x2026)), qPrintable(where + texts.join(" | ")));
                    weeks.sort();
                    QVERIFY2(weeks == labels, qPrintable(where + weeks.join(", ")));
                    // A name too long for the legend's width prints on more lines, one after another.
                    const QString printed = texts.join(' ').simplified();
                    for (const QString& name : lines) QVERIFY2(printed.contains(name), qPrintable(where + name + " in " + texts.join(" | ")));
                }
    }

    // Whatever the range, the value axis writes each tick differently in the chart's format.
    void axisLabelsAreDistinctOnEveryRange() {
        // Each case gives a printf format and the values for the first rows of a single line.
        struct Case {
            const char* format;
            std::vector<double> values;
        };
        // The ranges cover all zeros, fractions under a whole number, narrow spans near a
        // thousand, negatives, and a span of 250.
        const Case cases[] = {
            {"%.0f", {0, 1, 2}},        {"%.0f", {0, 0, 0}},       {"%.0f", {0.1, 0.3}},  {"$%.0f", {1000, 1002}},
            {"%.2f", {0.995, 1.0}},     {"%.1f", {12.0, 12.1}},    {"%.0f", {0, 250}},    {"%.0f", {-2, 1}},
        };
        for (const Case& c : cases) {
            qm::ReportChart chart("chrtTest", "Test", c.format);
            chart.resize(400, 300);
            qm::ChartTable table;
            qm::ChartColumn column;
            column.name = "Value";
            for (size_t row = 0; row < c.values.size(); ++row) column.values[row] = c.values[row];
            table.columns.push_back(column);
            chart.Fill(table);
            // Any text reported by CutIn, such as a repeated or cut tick label, fails the case,
            // and the format names it in the message.
            const QStringList cut = qm::test::WholeTexts::CutIn(chart);
            QVERIFY2(cut.isEmpty(), qPrintable(QString(c.format) + ": " + cut.join("; ")));
        }
    }

    // A whole-number range that repeats labels in the chart's format is ticked at every whole
    // number, its format kept.
    void aWholeNumberRangeIsTickedAtEveryWholeNumber() {
        // Each case gives the format, the row values and the tick labels expected.
        struct Case {
            const char* format;
            std::vector<double> values;
            QStringList labels;
        };
        // All zeros gives ticks 0 and 1. A single zero with a dollar format gives $0 and $1. A
        // range of 0 to 1.5 gives 0, 1 and 2.
        const Case cases[] = {
            {"%.0f", {0, 0, 0}, {"0", "1"}},
            {"$%.0f", {0}, {"$0", "$1"}},
            {"%.0f", {0, 1.5}, {"0", "1", "2"}},
        };
        for (const Case& c : cases) {
            qm::ReportChart chart("chrtTest", "Test", c.format);
            qm::ChartTable table;
            qm::ChartColumn column;
            for (size_t row = 0; row < c.values.size(); ++row) column.values[row] = c.values[row];
            table.columns.push_back(column);
            chart.Fill(table);
            // The first vertical axis is the value axis. It must be a QValueAxis so its range and
            // tick count can be read.
            const auto* axis = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).value(0));
            QVERIFY(axis);
            // The axis keeps the chart's own format instead of switching to one with decimals.
            QCOMPARE(axis->labelFormat(), QString(c.format));
            QStringList labels;
            // The step is the range split into tickCount minus one parts. For 0 to 2 with three
            // ticks, that is 1.
            const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
            for (int tick = 0; tick < axis->tickCount(); ++tick)
                labels << QString::asprintf(c.format, axis->min() + tick * step);
            // The labels are rebuilt with the format and compared in tick order, so a repeated
            // label fails.
            QCOMPARE(labels, c.labels);
        }
    }

    // With QM_SCREENSHOTS naming a folder, eight autopilot weeks of the demo course, a picture of
    // the main window after two and of every tab of the reports window after eight.
    void screenshotsAfterEightWeeksOfTheDemoCourse() {
        // Without the environment variable the test is skipped and nothing is written.
        const QString folder = qEnvironmentVariable("QM_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("QM_SCREENSHOTS names no folder");
        AppTestSession session;
        // The database path is saved before the application is built, so the demo course is what
        // it loads.
        qm::SaveAppRegKeyValue("Database", (QCoreApplication::applicationDirPath() + "/Data/demo.db").toStdString());
        frmApp app;
        app.resize(1100, 760);
        StartApp(app);
        // Autopilot lets RunOneWeek finish each week without the answers the test would otherwise
        // give.
        app.Settings()->SetAutopilot(true);
        for (int week = 0; week < 8; ++week) {
            // The main window is captured once, after two weeks, following a short wait so that
            // pending painting has finished.
            if (week == 2) {
                QTest::qWait(200);
                QVERIFY(app.grab().save(folder + "/main-window.png"));
            }
            RunOneWeek(app);
        }
        frmReports* reports = Reports(app);
        // A fixed geometry gives every tab's picture the same size.
        app.MdiArea()->activeSubWindow()->setGeometry(0, 0, 1000, 620);
        const char* names[] = {"reports-bar-chart", "reports-network-diagram", "reports-ppi", "reports-eac",
                               "reports-estimated-finish", "reports-quality", "reports-earned-value",
                               "reports-history"};
        // The tab indexes follow the order of the names array, bar chart first and history last.
        for (int tab = 0; tab < 8; ++tab) {
            reports->GetTabControl()->setCurrentIndex(tab);
            QTest::qWait(200);
            QVERIFY(app.grab().save(folder + "/" + names[tab] + ".png"));
        }
    }
};

// QTEST_MAIN supplies the application object and the main function that run every slot above.
QTEST_MAIN(tst_frmReports)
#include "tst_frmReports.moc"
