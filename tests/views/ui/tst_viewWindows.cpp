#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/headless/ScriptedPrompter.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmReassign.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/PlatformScope.h"
#include "tests/views/ViewsTestProject.h"
#include "tests/views/ui/ViewsUiSupport.h"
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

int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page\\b(?!s)")));
}

// A printer that refuses its second page, as a printer that fails in the middle of a job.
class FailingPrinter : public QPrinter {
public:
    FailingPrinter() : QPrinter(QPrinter::HighResolution) {}
    bool newPage() override { return false; }
};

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
    void eachViewPrintsThePagesItCounts() {
        qm::test::PlatformScope scope;
        qm::ScriptedPrompter prompter;
        qm::Platform().prompter = &prompter;
        ViewsProject p;
        p.Chain(60);  // 60 columns: several pages across
        for (int i = 1; i <= 60; ++i) p.project->Item(i)->SetLateFinishDay(static_cast<int16_t>(20 * i));
        p.project->Item(60)->SetEarlyFinishDay(1200);
        const QString pdf = folder_.filePath("views.pdf");

        qm::NetworkDiagramCtl network;
        network.SetProject(p.project.get());
        QPrinter printer(QPrinter::HighResolution);
        PrintToPdf(printer, pdf);
        network.PrintDocument(printer);
        QVERIFY(network.Diagram().Pages().across > 1);
        QCOMPARE(PdfPages(pdf), network.Diagram().Pages().Count());

        qm::BarChartCtl chart;
        chart.SetProject(p.project.get());
        QFile::remove(pdf);
        chart.PrintDocument(printer);
        QVERIFY(chart.Chart().Pages().across > 1 && chart.Chart().Pages().down > 1);
        QCOMPARE(PdfPages(pdf), chart.Chart().Pages().Count());
        QCOMPARE(prompter.Questions().size(), size_t(0));
    }

    void aPrinterFailingMidJobLeavesNoFileAndOneError() {
        qm::test::PlatformScope scope;
        qm::ScriptedPrompter prompter;
        qm::Platform().prompter = &prompter;
        ViewsProject p;
        p.Chain(60);
        const QString pdf = folder_.filePath("failed.pdf");
        QFile::remove(pdf);
        qm::NetworkDiagramCtl network;
        network.SetProject(p.project.get());
        FailingPrinter printer;
        PrintToPdf(printer, pdf);
        network.PrintDocument(printer);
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
        for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            dana.SetTaskAssignment(1, "");
            qm::frmReassign dialog(*f.project, dana);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto* box = dialog.findChild<QLineEdit*>("txtTaskId");
            QVERIFY(box->hasFocus());
            QTest::keyClicks(box, "4");
            for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
                QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
                QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
            }
            ModalSeen seen;
            CloseNextModal(seen);
            QTest::keyClick(box, enter);
            QCoreApplication::processEvents();
            QCOMPARE(seen.title, QString());
            QVERIFY(!dialog.isVisible());
            QVERIFY(dialog.Result());
            QCOMPARE(dana.TaskAssignment(1), std::string("4"));
        }
    }
};

QTEST_MAIN(tst_viewWindows)
#include "tst_viewWindows.moc"
