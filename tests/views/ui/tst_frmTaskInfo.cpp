/*
 * Qt tests for the task information dialog, run over a fresh RunFixture project in each test. They
 * check what its named child widgets show for a task, which workers its resources grid lists, that
 * clicks and typing change nothing, and that an unknown task id is reported through the fixture's
 * prompter. Each dialog test calls SetProject before SetTaskId and only then reads the widgets
 * back through the helpers below, which find controls by object name.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/DecimalCommaLocale.h"
#include "views/ui/frmTaskInfo.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using qm::Worker;
using qm::frmTaskInfo;

namespace {

// Reads a named text box whether the dialog built it as a one-line or a multi-line editor, trying
// QLineEdit first; the name must belong to one of the two kinds, since the fallback result is used
// without a check.
QString Box(const frmTaskInfo& dialog, const char* name) {
    if (auto* line = dialog.findChild<QLineEdit*>(name)) return line->text();
    return dialog.findChild<QPlainTextEdit*>(name)->toPlainText();
}

QTableWidget* Grid(const frmTaskInfo& dialog) { return dialog.findChild<QTableWidget*>("gridResources"); }

// Returns an empty string for a cell that holds no item, so a test can assert that rows past the
// listed workers are blank.
QString Cell(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

}  // namespace

class tst_frmTaskInfo : public QObject {
    Q_OBJECT

public:
    // The dialog runs under a system locale whose decimal separator is a comma.
    static void initMain() { qm::test::UseDecimalCommaLocale(); }

private slots:
    // Stops the run early if the locale setup did not take, because expected texts such as "1,5"
    // and "(0,5)" depend on the comma separator.
    void initTestCase() { QVERIFY(qm::test::DecimalCommaLocaleInUse()); }

    // In each row the skills text puts every skill on its own line as the name, two spaces and the
    // amount in parentheses, predecessors read "None" or the ids joined by ", ", and the staffing
    // here equals the sum of the amounts: Design's 1 and 0,5 give "1,5", Integration's 1 and 1
    // give "2".
    void showsTheTask_data() {
        QTest::addColumn<QString>("id");
        // Caption, id, name, duration, predecessors, skills, staffing, description.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("first task") << "1"
                                    << QStringList{"Task Information : 1", "1", "Requirements", "10 days", "None",
                                                   "Analysis  (1)\n", "1", "Gather and agree the requirements."};
        QTest::newRow("two skills") << "2"
                                    << QStringList{"Task Information : 2", "2", "Design", "10 days", "1",
                                                   "Analysis  (1)\nProgramming  (0,5)\n", "1,5",
                                                   "Architecture and detailed design."};
        QTest::newRow("two predecessors") << "5"
                                          << QStringList{"Task Information : 5", "5", "Integration", "5 days", "3, 4",
                                                         "Programming  (1)\nTesting  (1)\n", "2",
                                                         "Put core and UI together."};
    }
    void showsTheTask() {
        QFETCH(QString, id);
        QFETCH(QStringList, texts);
        qm::test::RunFixture f;
        frmTaskInfo dialog;
        dialog.SetProject(f.project.get());
        dialog.SetTaskId(id.toStdString());
        // The order must match the texts column of the data rows, so that one comparison covers
        // caption and all seven boxes.
        const QStringList shown{dialog.windowTitle(),        Box(dialog, "txtTaskId"),       Box(dialog, "txtName"),
                                Box(dialog, "txtDuration"),  Box(dialog, "txtPredecessors"), Box(dialog, "txtSkills"),
                                Box(dialog, "txtStaffing"), Box(dialog, "txtDescription")};
        QCOMPARE(shown, texts);
        auto* tabs = dialog.findChild<QTabWidget*>("tabTaskInfo");
        // The dialog opens on its first tab, General, whatever task is shown.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
                 (QStringList{"General", "Description", "Resources"}));
    }

    void listsTheWorkersOnTheProjectAssignedToTheTask() {
        qm::test::RunFixture f;
        qm::Resources& pool = *f.project->Resources();
        Worker& raj = *pool.Item("Raj Patel");
        // The first worker is on the project and assigned to task 2, so it must be listed.
        raj.SetStatus(Worker::OnProject);
        raj.SetTaskAssignment(3, "2");
        Worker& dana = *pool.Item("Dana O'Neil");
        dana.SetStatus(Worker::InPool);  // assigned but not on the project: not listed
        dana.SetTaskAssignment(1, "2");
        frmTaskInfo dialog;
        dialog.SetProject(f.project.get());
        dialog.SetTaskId("2");
        QTableWidget* grid = Grid(dialog);
        // The grid keeps ten rows even with one worker listed; the rows after the first stay
        // empty, and Cell returns an empty string for them.
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Resource Name"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Allocation"));
        QCOMPARE(Cell(grid, 0, 0), QString("Raj Patel"));
        QCOMPARE(Cell(grid, 0, 1), QString("100%"));
        QCOMPARE(Cell(grid, 1, 0), QString());
    }

    // Names run from Worker 101 to Worker 112 through 100 + i, so the twelfth row, index 11, must
    // hold Worker 112, and the grid grows past its ten default rows to twelve.
    void twelveWorkersGrowTheGridAndNothingCanBeEdited() {
        qm::test::RunFixture f;
        for (int i = 1; i <= 12; ++i) {
            auto worker = std::make_shared<Worker>();
            worker->SetName("Worker " + std::to_string(100 + i));
            worker->SetStatus(Worker::OnProject);
            worker->SetTaskAssignment(2, "3");
            f.project->Resources()->Add(worker);
        }
        frmTaskInfo dialog;
        dialog.SetProject(f.project.get());
        dialog.SetTaskId("3");
        // The dialog is shown and the Resources tab selected so the grid has real geometry for
        // visualItemRect and the mouse and key events.
        dialog.show();
        auto* tabs = dialog.findChild<QTabWidget*>("tabTaskInfo");
        tabs->setCurrentIndex(2);
        QTableWidget* grid = Grid(dialog);
        QCOMPARE(grid->rowCount(), 12);
        QCOMPARE(Cell(grid, 11, 0), QString("Worker 112"));
        QCOMPARE(Cell(grid, 11, 1), QString("100%"));
        // Clicks and typing change nothing, and OK writes nothing.
        const QRect cell = grid->visualItemRect(grid->item(0, 0));
        // A double click and typing on the first cell must open no editor: the cell still reads
        // Worker 101 afterwards.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClicks(grid->viewport(), "Someone");
        QCOMPARE(Cell(grid, 0, 0), QString("Worker 101"));
        QVERIFY(Box(dialog, "txtName") == "Build Core");
        // The name box takes focus and a typed key, yet keeps its text, so it is read-only.
        dialog.findChild<QLineEdit*>("txtName")->setFocus();
        QTest::keyClicks(dialog.findChild<QLineEdit*>("txtName"), "X");
        QCOMPARE(Box(dialog, "txtName"), QString("Build Core"));
        // Clicking OK hides the dialog and writes nothing back: the task's name and the first new
        // worker's assignment are unchanged.
        dialog.findChild<QPushButton*>("OKButton")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.project->Item("3")->Name(), std::string("Build Core"));
        QCOMPARE(f.project->Resources()->Item("Worker 101")->TaskAssignment(2), std::string("3"));
    }

    // An id the project lacks makes ShowTaskInfo ask the fixture's prompter exactly one question,
    // carrying the error title, instead of opening the dialog.
    void anUnknownTaskGoesToTheErrorHandlerAndOpensNothing() {
        qm::test::RunFixture f;
        qm::ShowTaskInfo(nullptr, *f.project, "99");
        QCOMPARE(f.prompter.Questions().size(), size_t(1));
        QCOMPARE(f.prompter.Questions()[0].title, std::string("Quillmarsh Error"));
    }
};

QTEST_MAIN(tst_frmTaskInfo)
#include "tst_frmTaskInfo.moc"
