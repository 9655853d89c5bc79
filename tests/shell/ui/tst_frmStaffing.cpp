/*
 * Drives the staffing dialog, the reassignment dialog and the read-only resource plan window
 * through their real widgets: clicks on grid cells and headings, keys into the inline cell editor,
 * and the OK and Cancel buttons. Each test builds a RunFixture holding a project with workers and
 * a prompter. The test queues that prompter's answers to the dialogs' questions and afterwards
 * compares the questions it recorded. The usual order is SetProject, show, act on the grids, then
 * OK or Cancel, after which the Worker objects themselves are checked to see what was written. The
 * helpers find grids by object name and count rows from 1, as ClickCell does.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPrinter>
#include <QtTest>

#include "planning/ResourcePlan.h"
#include "planning/ui/ResourcePlanCtl.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/frmResourcePlan.h"
#include "project/Task.h"
#include "runtime/ui/Printing.h"
#include "shell/ui/frmReassign.h"
#include "shell/ui/frmStaffing.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/GridClicks.h"
#include "tests/support/WholeTexts.h"
#include "tests/support/XKeys.h"

using namespace qm;
using test::ClickCell;

// The static helpers address widgets by object name, so they break if the form renames gridStaff,
// gridAssignments or txtCell.
class tst_frmStaffing : public QObject {
    Q_OBJECT

    static QTableWidget* StaffGrid(QWidget& w) { return w.findChild<QTableWidget*>("gridStaff"); }
    static QTableWidget* Assignments(QWidget& w) { return w.findChild<QTableWidget*>("gridAssignments"); }
    static QLineEdit* Editor(QWidget& w) { return w.findChild<QLineEdit*>("txtCell"); }
    // Rows are 1-based, as in ClickCell, and columns 0-based. A row with no item, including row 0
    // from a failed RowOf (Qt gives no item at row -1), reads as an empty string.
    static QString Cell(QTableWidget* grid, int row, int col) {
        auto* item = grid->item(row - 1, col);
        return item ? item->text() : QString();
    }
    // Returns the first row, from 1, whose text in the given column equals the name exactly, or 0
    // when none does. The tests read 0 as "not listed".
    static int RowOf(QTableWidget* grid, const QString& name, int col) {
        for (int row = 1; row <= grid->rowCount(); ++row)
            if (Cell(grid, row, col) == name) return row;
        return 0;
    }
    // Opens the editor on an assignment cell, types the entry and leaves the cell with an arrow
    // key (Left from the last column, where Right cannot move).
    static void Enter(frmStaffing& dialog, int row, int col, const QString& text) {
        ClickCell(Assignments(dialog), row, col);
        QVERIFY(Editor(dialog)->isVisible());
        Editor(dialog)->clear();
        QTest::keyClicks(Editor(dialog), text);
        QTest::keyClick(Editor(dialog), col == 5 ? Qt::Key_Left : Qt::Key_Right);
        // The editor being hidden shows that the arrow key ended the edit, so the cell now holds
        // what was accepted or what replaced a refused entry.
        QVERIFY(!Editor(dialog)->isVisible());
    }
    // Column 3 of the staff grid is the status text. For an unlisted name this reads as empty
    // rather than failing.
    static QString StaffStatus(frmStaffing& dialog, const QString& name) {
        return Cell(StaffGrid(dialog), RowOf(StaffGrid(dialog), name, 1), 3);
    }

private slots:
    // Forty extra workers are added, and only the last is Gone. The listed count must therefore be
    // every resource but one, and the last row must be "Extra 39", so rows keep the order of
    // adding with the Gone worker dropped.
    void listsEveryWorkerButTheGone() {
        test::RunFixture f;
        for (int i = 1; i <= 40; ++i) {
            auto worker = std::make_shared<Worker>();
            worker->SetName("Extra " + std::to_string(i));
            worker->SetStatus(i == 40 ? Worker::Gone : Worker::InPool);
            f.project->Resources()->Add(worker);
        }
        // With calendar time 12 the title must read Week 3.
        f.project->SetCalendarTime(12);
        frmStaffing dialog;
        dialog.SetProject(f.project);
        QCOMPARE(dialog.windowTitle(), QString("Staffing : Week 3"));
        QCOMPARE(dialog.ListedCount(), f.project->Resources()->Count() - 1);
        QVERIFY(dialog.ListedCount() > 35);
        QCOMPARE(StaffGrid(dialog)->rowCount(), dialog.ListedCount());
        QCOMPARE(Cell(StaffGrid(dialog), dialog.ListedCount(), 1), QString("Extra 39"));
        QCOMPARE(RowOf(StaffGrid(dialog), "Extra 40", 1), 0);
    }

    // Status 8 reads "Leaves in 2 weeks", which matches the later table where 7 to 9 leave in
    // three, two or one weeks. Dana also carries 4 hours of overtime, so the test can check that a
    // release clears it.
    void requestsReleasesAndUndoesThenWritesOnOK() {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", {"1", "2"});
        dana.SetStatus(8);
        dana.SetHoursOvertime(4);
        Worker& raj = f.WorkerNamed("Raj Patel");
        raj.SetStatus(Worker::InPool);
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        QTableWidget* staff = StaffGrid(dialog);
        QCOMPARE(StaffStatus(dialog, "Dana O'Neil"), QString("Leaves in 2 weeks"));
        QCOMPARE(RowOf(Assignments(dialog), "Dana O'Neil", 0), 1);

        // The answers are used in click order. OK requests Raj; Cancel refuses the first release
        // question on Dana's name cell; OK accepts the second, which comes from a click on her
        // title cell. Either cell of a row therefore acts on that row.
        f.prompter.Answer({MsgResult::OK, MsgResult::Cancel, MsgResult::OK});
        ClickCell(staff, RowOf(staff, "Raj Patel", 1), 1);     // request
        ClickCell(staff, RowOf(staff, "Dana O'Neil", 1), 1);   // release, answered Cancel
        QCOMPARE(StaffStatus(dialog, "Dana O'Neil"), QString("Leaves in 2 weeks"));
        ClickCell(staff, RowOf(staff, "Dana O'Neil", 1), 2);   // release
        QCOMPARE(StaffStatus(dialog, "Raj Patel"), QString("Arrives in 2 weeks"));
        // The Requested column reads empty for a worker on the project (Raj, now requested) and a
        // single space for one released. The sort test below depends on that difference.
        QCOMPARE(Cell(staff, RowOf(staff, "Raj Patel", 1), 0), QString(""));
        QCOMPARE(StaffStatus(dialog, "Dana O'Neil"), QString("Released"));
        QCOMPARE(Cell(staff, RowOf(staff, "Dana O'Neil", 1), 0), QString(" "));
        // A released worker leaves the task assignment grid at once, before OK.
        QCOMPARE(RowOf(Assignments(dialog), "Dana O'Neil", 0), 0);

        const auto& questions = f.prompter.Questions();
        QCOMPARE(questions.size(), size_t(3));
        QCOMPARE(QString::fromStdString(questions[0].title), QString("Request Project Member"));
        QCOMPARE(QString::fromStdString(questions[0].text),
                 QString("Raj Patel can arrive in 2 weeks.\r\n\r\nDo you want to add Raj Patel to the project?"));
        QCOMPARE(QString::fromStdString(questions[1].title), QString("Release Project Member"));
        QCOMPARE(QString::fromStdString(questions[1].text),
                 QString("Are you sure you want to remove Dana O'Neil from the project?"));
        QVERIFY(questions[1].buttons == MsgButtons::OKCancel && questions[1].icon == MsgIcon::Question);

        // Undo without a question: the stored status comes back, tasks and overtime stay cleared.
        ClickCell(staff, RowOf(staff, "Dana O'Neil", 1), 1);
        // Still three questions: undoing a release asks nothing.
        QCOMPARE(f.prompter.Questions().size(), size_t(3));
        QCOMPARE(StaffStatus(dialog, "Dana O'Neil"), QString("Leaves in 2 weeks"));
        const int danaRow = RowOf(Assignments(dialog), "Dana O'Neil", 0);
        QCOMPARE(Cell(Assignments(dialog), danaRow, 2), QString(""));
        // The overtime reads 0 rather than the 4 she had, because the release cleared it and the
        // undo brings back only the status.
        QCOMPARE(Cell(Assignments(dialog), danaRow, 5), QString("0"));

        QCOMPARE(raj.Status(), Worker::InPool);  // nothing written before OK
        QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        // Requesting a pooled worker stores status 2, shown as "Arrives in 2 weeks". The undone
        // release writes Dana's 8 back and leaves her first task and her overtime empty.
        QCOMPARE(raj.Status(), 2);
        QCOMPARE(dana.Status(), 8);
        QCOMPARE(dana.TaskAssignment(1), std::string());
        QCOMPARE(dana.HoursOvertime(), int16_t(0));
    }

    // OK writes what was changed in this window only: what another window stored since this one
    // opened stays, on other workers and on other fields of the same worker.
    void okWritesOnlyWhatWasChangedInTheWindow() {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", {"1"});
        Worker& raj = f.WorkerNamed("Raj Patel");
        raj.SetStatus(Worker::InPool);
        frmStaffing first, second;
        first.SetProject(f.project);
        second.SetProject(f.project);
        first.show();
        second.show();
        // One OK answer, for the request made in the first window.
        f.prompter.Answer(MsgResult::OK);
        ClickCell(StaffGrid(first), RowOf(StaffGrid(first), "Raj Patel", 1), 1);  // request
        first.GetTabControl()->setCurrentIndex(1);
        // Overtime is column 5, so Enter leaves that cell with Left.
        Enter(first, RowOf(Assignments(first), "Dana O'Neil", 0), 5, "6");
        QTest::mouseClick(first.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QCOMPARE(raj.Status(), 2);
        QCOMPARE(dana.HoursOvertime(), int16_t(6));
        second.GetTabControl()->setCurrentIndex(1);
        // The second window opened before the first stored anything, and it changes only the
        // second priority (column 3). Its OK must not write back its own old copies of Raj's
        // status or Dana's overtime.
        Enter(second, RowOf(Assignments(second), "Dana O'Neil", 0), 3, "2");
        QTest::mouseClick(second.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QCOMPARE(raj.Status(), 2);
        QCOMPARE(dana.HoursOvertime(), int16_t(6));
        QCOMPARE(dana.TaskAssignment(1), std::string("1"));
        // The first priority from the fixture and the second typed here sit side by side, so only
        // the edited field was written.
        QCOMPARE(dana.TaskAssignment(2), std::string("2"));
    }

    void cancelledRequestOfAnArrivingWorkerIsMadeAgainAsTwoWeeks() {
        test::RunFixture f;
        // Per the table further down, status 5 is not yet on the project; the click below asks to
        // cancel a request.
        f.WorkerNamed("Raj Patel").SetStatus(5);
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        f.prompter.Answer({MsgResult::OK, MsgResult::OK});
        const int row = RowOf(StaffGrid(dialog), "Raj Patel", 1);
        ClickCell(StaffGrid(dialog), row, 1);
        // After the cancel the status text is empty, not the original arrival text.
        QCOMPARE(StaffStatus(dialog, "Raj Patel"), QString(""));
        QCOMPARE(QString::fromStdString(f.prompter.Questions()[0].text),
                 QString("Are you sure you want to cancel your staffing request for Raj Patel?"));
        // A second click makes a fresh request, and the status becomes the standard two weeks
        // rather than the earlier arrival.
        ClickCell(StaffGrid(dialog), row, 1);
        QCOMPARE(StaffStatus(dialog, "Raj Patel"), QString("Arrives in 2 weeks"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        // Cancel discards both steps, so the stored status 5 is untouched.
        QCOMPARE(f.WorkerNamed("Raj Patel").Status(), 5);
    }

    void setsThreePrioritiesAndOvertimeAndRefusesBadEntries() {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", {"1"});
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        // The editor opening and taking focus on the tab change needs an active window, so the
        // test waits for one.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.GetTabControl()->setCurrentIndex(1);
        // Switching to the assignments tab opens the editor on column 2 (the first priority) of
        // row 1, holding that worker's current task "1".
        QVERIFY(Editor(dialog)->isVisible());  // opened on the first priority of the first worker
        QVERIFY(Editor(dialog)->hasFocus());
        QCOMPARE(Editor(dialog)->text(), QString("1"));
        QTest::keyClick(Editor(dialog), Qt::Key_Escape);
        QVERIFY(!Editor(dialog)->isVisible());
        // The current cell stays where the box was.
        QCOMPARE(Assignments(dialog)->currentRow(), 0);
        // The row and column here are zero-based: row 0, column 2 is the cell the editor covered.
        QCOMPARE(Assignments(dialog)->currentColumn(), 2);

        Enter(dialog, 1, 2, "4");
        // A comma list is refused with the one "Unknown Task Id" question. The four entries
        // together raise only that question.
        Enter(dialog, 1, 3, "12, 14");  // a list names no task
        Enter(dialog, 1, 4, "3");
        Enter(dialog, 1, 5, "12.5");
        QCOMPARE(Cell(Assignments(dialog), 1, 2), QString("4"));
        QCOMPARE(Cell(Assignments(dialog), 1, 3), QString(""));
        // 12.5 shows as 12, while 13.5 in the table below shows as 14: halves go to the even
        // neighbour.
        QCOMPARE(Cell(Assignments(dialog), 1, 5), QString("12"));
        QCOMPARE(f.prompter.Questions().size(), size_t(1));
        QCOMPARE(QString::fromStdString(f.prompter.Questions()[0].title), QString("Unknown Task Id"));
        QCOMPARE(QString::fromStdString(f.prompter.Questions()[0].text),
                 QString("The task id entered does not correspond to any of the tasks within the project.\r\n\r\n"
                         "Please enter a valid task id."));

        struct Case {
            QString entry, shown;
            int16_t stored;
        };
        // Each case gives the entry, the cell text and the stored hours. 20 is accepted, but 20.4
        // and -0.4 are refused: the cell shows 0 while the stored value stays 20. "abc" stores 0,
        // and " 7 hours" keeps its leading number, 7.
        const Case overtime[] = {{"13.5", "14", 14}, {"20", "20", 20},   {"20.4", "0", 20},
                                 {"-0.4", "0", 20},  {"abc", "0", 0},    {" 7 hours", "7", 7}};
        for (const Case& c : overtime) {
            Enter(dialog, 1, 5, c.entry);
            QCOMPARE(Cell(Assignments(dialog), 1, 5), c.shown);
            QCOMPARE(dialog.Entry(1).HoursOvertime, c.stored);
        }
        // The most recent question comes from an overtime refusal.
        QCOMPARE(QString::fromStdString(f.prompter.Questions().back().title), QString("Invalid Overtime Value"));
        // The overtime is set to 9 so that the final check after OK has a known value.
        Enter(dialog, 1, 5, "9");
        // A trailing space and letters are both refused as task ids, although "4" alone was
        // accepted earlier.
        for (const QString& refused : {QString("4 "), QString("ab")}) {
            Enter(dialog, 1, 3, refused);
            QCOMPARE(Cell(Assignments(dialog), 1, 3), QString(""));
        }

        // OK commits the open edit first.
        ClickCell(Assignments(dialog), 1, 3);
        // The "2" is typed but never left with a key, so only OK can commit it into the second
        // priority. Columns 2 to 4 map to TaskAssignment(1) to TaskAssignment(3).
        QTest::keyClicks(Editor(dialog), "2");
        QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QCOMPARE(dana.TaskAssignment(1), std::string("4"));
        QCOMPARE(dana.TaskAssignment(2), std::string("2"));
        QCOMPARE(dana.TaskAssignment(3), std::string("3"));
        QCOMPARE(dana.HoursOvertime(), int16_t(9));
    }

    // Enter leaves the assignment editor open over its cell with what was typed, and the grid
    // takes the keys: whatever key or click then reaches that cell, OK stores what was typed.
    // Escape alone drops it, and OK keeps what the worker held; a character typed there starts
    // the entry afresh, as on any cell.
    void whatWasTypedIsStoredWhateverKeyFollowsEnter_data() {
        // Each row gives the column edited, the text typed, the action after Enter and the value
        // expected after OK.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("stored");
        // Five follow-ups on each of the two columns should all keep what was typed. Escape drops
        // the entry, leaving the empty first priority or the 4 hours held, and a digit starts the
        // entry over.
        for (const QString second : {"Enter", "Space", "Backspace", "click", "Tab"}) {
            QTest::addRow("priority, %s", qPrintable(second)) << 2 << "3" << second << "3";
            QTest::addRow("overtime, %s", qPrintable(second)) << 5 << "7" << second << "7";
        }
        QTest::addRow("priority, Escape") << 2 << "3" << "Escape" << "";
        QTest::addRow("overtime, Escape") << 5 << "7" << "Escape" << "4";
        QTest::addRow("priority, a digit") << 2 << "3" << "4" << "4";
    }
    void whatWasTypedIsStoredWhateverKeyFollowsEnter() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, second);
        QFETCH(QString, stored);
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", {});
        dana.SetHoursOvertime(4);
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.GetTabControl()->setCurrentIndex(1);
        // The editor that opens with the tab is closed first, so the click below opens it on
        // Dana's own cell.
        QTest::keyClick(Editor(dialog), Qt::Key_Escape);
        const int row = RowOf(Assignments(dialog), "Dana O'Neil", 0);
        ClickCell(Assignments(dialog), row, col);
        QTest::keyClicks(Editor(dialog), typed);
        test::XKeyClick(Editor(dialog), Qt::Key_Return);
        // After Return the editor stays visible over the cell, but focus has moved to the grid, so
        // the follow-up key goes to the grid.
        QVERIFY(Editor(dialog)->isVisible());
        QCOMPARE(QApplication::focusWidget(), Assignments(dialog));
        // A click goes to the same cell and the digit to the focused widget; every other follow-up
        // is sent as a key to whatever holds focus.
        if (second == "click") ClickCell(Assignments(dialog), row, col);
        else if (second == "4") QTest::keyClick(QApplication::focusWidget(), '4');
        else test::XKeyClickOnFocus(dialog, second == "Enter"   ? Qt::Key_Return
                               : second == "Space" ? Qt::Key_Space
                               : second == "Tab"   ? Qt::Key_Tab
                               : second == "Escape" ? Qt::Key_Escape
                                                   : Qt::Key_Backspace);
        QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        // The overtime is compared as its integer text, and a priority as the first task id.
        QCOMPARE(QString::fromStdString(col == 5 ? std::to_string(dana.HoursOvertime()) : dana.TaskAssignment(1)), stored);
        // None of these entries is refused, so no question may be asked.
        QCOMPARE(f.prompter.Questions().size(), size_t(0));
        QVERIFY(!dialog.isVisible());
    }

    // Each status gets its own fixture and dialog, so listing depends on that status alone.
    void taskAssignmentsListTheWorkersOnTheProjectLeavingOnesIncluded() {
        // 6 is on the project; 7 to 9 are on it and leave in three, two or one weeks.
        const struct {
            int32_t status;
            bool listed;
        } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false},
                     {6, true},  {7, true},  {8, true},  {9, true},  {10, false}};
        for (const auto& c : cases) {
            test::RunFixture f;
            f.Staff("Dana O'Neil", {"1"}).SetStatus(c.status);
            frmStaffing dialog;
            dialog.SetProject(f.project);
            const int row = RowOf(Assignments(dialog), "Dana O'Neil", 0);
            // A nonzero row means the worker is listed, and the message names the status that
            // failed.
            QVERIFY2((row != 0) == c.listed, qPrintable(QString("status %1").arg(c.status)));
            if (row != 0) QCOMPARE(Cell(Assignments(dialog), row, 2), QString("1"));
        }
    }

    // A job title longer than its column, as the dialog opens, reads whole on both tabs: the
    // columns keep their widths, and a title they cut carries its whole text as its tool tip.
    void aLongTitleReadsWholeOnBothTabs() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {"1"}).SetTitle("Database and Operations Engineer");
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* tabs = dialog.findChild<QTabWidget*>();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // An empty list passes. Otherwise the listed texts are joined into the failure message
            // together with the tab's name.
            const QStringList cut = test::WholeTexts::CutIn(dialog);
            QVERIFY2(cut.isEmpty(), qPrintable(tabs->tabText(tab) + ": " + cut.join("; ")));
        }
        // The title's cell on each tab: its text fits the cell (wrapped in a wrapping grid) or
        // is its tool tip.
        const QString title = "Database and Operations Engineer";
        // The title sits in column 2 of the staff grid, next to the name in column 1, and in
        // column 1 of the assignments grid, next to the name in column 0. That is why the name
        // column is col - 1.
        for (auto [grid, col] : {std::pair{StaffGrid(dialog), 2}, std::pair{Assignments(dialog), 1}}) {
            tabs->setCurrentWidget(grid->parentWidget());
            QCoreApplication::processEvents();
            const int row = RowOf(grid, "Dana O'Neil", col - 1);
            QVERIFY(row != 0);
            const QTableWidgetItem* cell = grid->item(row - 1, col);
            QCOMPARE(cell->text(), title);
            // The cell rectangle is narrowed by 4 px on each side before the text is measured
            // against it.
            const QRect place = grid->visualItemRect(cell).adjusted(4, 0, -4, 0);
            // The height of 10000 leaves room for any number of wrapped lines, so only the width
            // shapes the text. The height it needs is then compared with the cell's height.
            const QRect needed = grid->fontMetrics().boundingRect(QRect(0, 0, place.width(), 10000),
                                                                  grid->wordWrap() ? Qt::TextWordWrap : 0, title);
            const bool fits = needed.width() <= place.width() && needed.height() <= place.height();
            QVERIFY2(fits || cell->toolTip() == title,
                     qPrintable(QString("%1: the title needs %2 x %3 px, its cell has %4 x %5")
                                    .arg(grid->objectName()).arg(needed.width()).arg(needed.height()).arg(place.width()).arg(place.height())));
        }
    }

    // The task assignments look as the staff list does: rows of one height, long titles wrapped,
    // the current column's heading marked.
    void bothTabsGridsLookAlike() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {"1"});
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* staff = StaffGrid(dialog);
        QTableWidget* assignments = Assignments(dialog);
        // Row 0 of each grid is compared, along with word wrap, heading highlighting and
        // horizontal scroll mode.
        QCOMPARE(assignments->rowHeight(0), staff->rowHeight(0));
        QCOMPARE(assignments->wordWrap(), staff->wordWrap());
        QCOMPARE(assignments->horizontalHeader()->highlightSections(), staff->horizontalHeader()->highlightSections());
        QCOMPARE(assignments->horizontalScrollMode(), staff->horizontalScrollMode());
    }

    void sortingKeepsRowsAndEntriesTogether() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {});
        f.WorkerNamed("Raj Patel").SetStatus(Worker::InPool);
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        QTableWidget* staff = StaffGrid(dialog);
        // A click on the Resource heading (column 1). The loop after it checks that each row and
        // its Entry moved together.
        QTest::mouseClick(staff->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(staff->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        for (int i = 1; i <= dialog.ListedCount(); ++i)
            QCOMPARE(Cell(staff, i, 1).toStdString(), dialog.Entry(i).Name);
        // The first click on a heading sorts descending, so Raj comes before Dana.
        QCOMPARE(Cell(staff, 1, 1), QString("Raj Patel"));  // the first click sorts descending
        // Requested ascending: marked rows (empty text) first.
        QTest::mouseClick(staff->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(staff->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        // The Requested heading sorts ascending, so Dana, whose Requested text is empty, comes
        // before Raj, whose text is a space.
        QCOMPARE(Cell(staff, 1, 1), QString("Dana O'Neil"));
        f.prompter.Answer(MsgResult::OK);
        // Row 2 is now Raj. The click on his title asks to request him, and the answer is OK, so
        // Entry(2) gets status 2. Entries therefore follow the sorted rows.
        ClickCell(staff, 2, 2);
        QCOMPARE(dialog.Entry(2).Name, std::string("Raj Patel"));
        QCOMPARE(dialog.Entry(2).Status, 2);
    }

    // With the mouse resting on the headings a key acts as a click there: it sorts the column
    // under the mouse, whichever column is current, and asks about no row. Past the last heading
    // it sorts nothing. A key that types nothing does nothing there.
    void aKeyOverTheHeadingsSortsTheColumnUnderTheMouse_data() {
        // Each row gives the heading under the mouse (-1 for past the last heading), the current
        // column and the key pressed.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("key");
        const int space = Qt::Key_Space;
        QTest::newRow("Requested, Status current") << 0 << 3 << space;
        QTest::newRow("Resource, Requested current") << 1 << 0 << space;
        QTest::newRow("Title, Requested current") << 2 << 0 << space;
        QTest::newRow("Status, Resource current, a letter") << 3 << 1 << int(Qt::Key_S);
        QTest::newRow("Title, Title current") << 2 << 2 << space;
        QTest::newRow("past the last heading") << -1 << 1 << space;
        QTest::newRow("Title, Delete") << 2 << 0 << int(Qt::Key_Delete);
    }

    // Names in the staff grid's rows, top down.
    static QStringList ListedNames(frmStaffing& dialog) {
        // The names come from column 1 of each row, from the first row down.
        QStringList names;
        for (int row = 1; row <= StaffGrid(dialog)->rowCount(); ++row) names << Cell(StaffGrid(dialog), row, 1);
        return names;
    }

    // The rows as a click on the heading of `column` orders them; as filled for none (-1).
    static QStringList ClickedOrder(test::RunFixture& f, int column) {
        // A fresh dialog is built on each call, so every order starts from the same unsorted
        // filling.
        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        QHeaderView* headings = StaffGrid(dialog)->horizontalHeader();
        if (column >= 0)
            QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, QPoint(headings->sectionViewportPosition(column) + 5, 5));
        return ListedNames(dialog);
    }

    void aKeyOverTheHeadingsSortsTheColumnUnderTheMouse() {
        QFETCH(int, column);
        QFETCH(int, current);
        QFETCH(int, key);
        test::RunFixture f;
        f.Staff("Dana O'Neil", {});
        f.WorkerNamed("Raj Patel").SetStatus(Worker::InPool);
        // Workers each column orders another way.
        for (const auto& [name, title, status] : {std::tuple{"Cara Lind", "Writer", 2}, std::tuple{"Abe Moss", "Tester", 5},
                                                  std::tuple{"Ezra Holt", "Analyst", 1}}) {
            auto worker = std::make_shared<Worker>();
            worker->SetName(name);
            worker->SetTitle(title);
            worker->SetStatus(status);
            f.project->Resources()->Add(worker);
        }
        // Delete types nothing, so the expected order is the unsorted one.
        const QStringList expected = key == Qt::Key_Delete ? ClickedOrder(f, -1) : ClickedOrder(f, column);
        // The row tells the column under the mouse from the current one.
        if (current != column) QVERIFY(ClickedOrder(f, current) != expected);

        frmStaffing dialog;
        dialog.SetProject(f.project);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTableWidget* staff = StaffGrid(dialog);
        staff->setCurrentCell(0, current);
        staff->setFocus();
        QHeaderView* headings = staff->horizontalHeader();
        // The x position is the middle of the target heading, or 3 px past the end of every
        // heading.
        const int x = column >= 0 ? headings->sectionViewportPosition(column) + headings->sectionSize(column) / 2
                                  : headings->length() + 3;
        // The point past the headings must still lie inside the header viewport, or the case would
        // test nothing.
        QVERIFY2(x < headings->viewport()->width(), "no room past the last heading");
        // The real cursor is moved. The header learns of the hover only through events, hence the
        // retried check.
        QCursor::setPos(headings->viewport()->mapToGlobal(QPoint(x, headings->height() / 2)));
        QTRY_VERIFY(headings->underMouse());
        test::XKeyClick(staff, Qt::Key(key));
        // No question was asked, so the key acted on no row.
        QCOMPARE(f.prompter.Questions().size(), size_t(0));
        QCOMPARE(ListedNames(dialog), expected);
        for (int i = 1; i <= dialog.ListedCount(); ++i) QCOMPARE(Cell(staff, i, 1).toStdString(), dialog.Entry(i).Name);
    }

    void reassignsAWorkerFreedMidWeekThroughTheDialog() {
        // The real dialog, typed into and confirmed; the "Work Completed" question is scripted.
        class DialogPrompter : public ScriptedPrompter {
        public:
            // The prompter shows the real frmReassign dialog and records its message. It puts each
            // queued entry into the task box and clicks OK, stopping once the dialog closes, and
            // returns the dialog's result.
            bool ReassignWorker(Project& project, Worker& worker) override {
                frmReassign dialog(project, worker);
                dialog.show();
                message = dialog.findChild<QLabel*>("lblMessage")->text();
                for (const QString& entry : entries) {
                    auto* box = dialog.findChild<QLineEdit*>("txtTaskId");
                    box->setText(entry);
                    QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
                    if (!dialog.isVisible()) break;
                }
                return dialog.Result();
            }
            QStringList entries;
            QString message;
        };
        test::RunFixture f;
        DialogPrompter prompter;
        Platform().prompter = &prompter;
        // The first two entries are refused (two "Invalid Task Assignment" questions) and "4" is
        // accepted, as the counts below show.
        prompter.entries = {"9", "1", "4"};
        Worker& dana = f.Staff("Dana O'Neil", {"1"});
        Task& requirements = *f.project->Item("1");
        // The earned value and the predecessor update are set up before UpdateAssignments, which
        // leads to the reassignment question for Dana.
        requirements.AccumulateEarnedValue(1, 80);
        f.project->Network().UpdatePredecessors("1");
        f.Steps().UpdateAssignments(requirements);
        QCOMPARE(dana.TaskAssignment(1), std::string("4"));
        QCOMPARE(prompter.message, QString("Enter a new task number for Dana O'Neil to work.\r\n\r\n"
                                           "You can leave this field empty if you want to idle this worker."));
        // The first question is the scripted "Work Completed" one; the refusals follow it.
        QCOMPARE(prompter.Questions().size(), size_t(3));  // the question, then two refusals
        QCOMPARE(QString::fromStdString(prompter.Questions()[1].title), QString("Invalid Task Assignment"));
    }

    // The dialog opens in its task box: what is typed at once lands there, and Enter answers
    // with it. Enter before anything is typed answers nothing; OK on an empty box idles the worker.
    void reassignTakesTheTypedTaskOnEnterAndIdlesOnlyThroughOK() {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", {"1"});
        {
            frmReassign dialog(*f.project, dana);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto* box = dialog.findChild<QLineEdit*>("txtTaskId");
            QCOMPARE(QApplication::focusWidget(), box);
            // Neither Enter on the empty box nor Escape answers.
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            QCOMPARE(f.prompter.Questions().size(), size_t(0));
            QTest::keyClicks(QApplication::focusWidget(), "9");
            // There is no task 9. The refusal keeps the dialog open and the box keeps the "9".
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // no such task: refused
            QCOMPARE(f.prompter.Questions().size(), size_t(1));
            QCOMPARE(QString::fromStdString(f.prompter.Questions().back().title), QString("Invalid Task Assignment"));
            QVERIFY(dialog.isVisible());
            QCOMPARE(box->text(), QString("9"));
            box->clear();
            QTest::keyClicks(QApplication::focusWidget(), "4");
            // The keypad Enter answers just as Return does.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            QVERIFY(!dialog.isVisible());
            QVERIFY(dialog.Result());
            QCOMPARE(dana.TaskAssignment(1), std::string("4"));
        }
        {
            frmReassign dialog(*f.project, dana);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClicks(QApplication::focusWidget(), "1");
            // Cancel leaves the assignment from the first block, "4", and a false result.
            QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
            QVERIFY(!dialog.Result());
            QCOMPARE(dana.TaskAssignment(1), std::string("4"));
        }
        frmReassign dialog(*f.project, dana);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // OK with an empty box is the only way to idle the worker: the result is true and the
        // first task becomes empty.
        QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);  // the empty answer
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.Result());
        QCOMPARE(dana.TaskAssignment(1), std::string());
        QVERIFY(!dialog.findChild<QPushButton*>("btnNetwork")->isEnabled());  // no diagram window yet
    }

    // Both dialogs name a task by its id whatever the case typed, and store the task's own id.
    void bothDialogsMatchTaskIdsWithoutRegardToCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("lower case") << "qa" << "QA";
        QTest::newRow("mixed case") << "Qa" << "QA";
        QTest::newRow("as held") << "QA" << "QA";
        QTest::newRow("digits") << "4" << "4";
        QTest::newRow("no such task") << "q" << "";
        QTest::newRow("a list") << "qa, 4" << "";
    }
    void bothDialogsMatchTaskIdsWithoutRegardToCase() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        test::RunFixture f;
        // A scenario database with a lettered task is built and recorded under "Database". The
        // project created and loaded next has task "QA", so the fixture's project is replaced
        // after the setting is saved.
        SaveAppRegKeyValue("Database", test::BuildScenario("lettered-task.db", {"tests/fixtures/fixture.sql",
                                                                                "tests/fixtures/fixture-lettered-task.sql"}));
        f.project = std::make_shared<Project>();
        SetCurrentProject(f.project);
        f.project->Load();
        Worker& dana = f.Staff("Dana O'Neil", {"1"});

        frmStaffing staffing;
        staffing.SetProject(f.project);
        staffing.show();
        staffing.GetTabControl()->setCurrentIndex(1);
        // The typed id goes into column 3 (the second priority). A refused entry leaves the cell
        // empty and asks one question.
        Enter(staffing, 1, 3, typed);
        QCOMPARE(Cell(Assignments(staffing), 1, 3), stored);
        QTest::mouseClick(staffing.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(dana.TaskAssignment(2)), stored);
        QCOMPARE(f.prompter.Questions().size(), size_t(stored.isEmpty() ? 1 : 0));

        frmReassign reassign(*f.project, dana);
        reassign.show();
        reassign.findChild<QLineEdit*>("txtTaskId")->setText(typed);
        QTest::mouseClick(reassign.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        // In the reassignment dialog a refusal keeps the dialog unanswered and Dana keeps her
        // first task "1". An accepted id replaces it with the task's own case.
        QCOMPARE(reassign.Result(), !stored.isEmpty());
        QCOMPARE(QString::fromStdString(dana.TaskAssignment(1)), stored.isEmpty() ? QString("1") : stored);
    }

    void resourcePlanViewShowsThePlanReadOnly() {
        test::RunFixture f;
        frmResourcePlan window;
        window.SetProject(f.project.get());
        window.show();
        auto* grid = window.findChild<ResourcePlanGrid*>("gridResourcePlan");
        QCOMPARE(window.windowTitle(), QString("Resource Plan (read only)"));
        // 34 columns: the week headings end at column 33 with W32, so W1 sits in column 2, after
        // the Skill and Resource columns.
        QCOMPARE(grid->columnCount(), 34);
        QCOMPARE(grid->Text(0, 33), QString("W32"));
        QCOMPARE(grid->Text(1, 1), QString("Dana O'Neil"));
        QCOMPARE(grid->Text(1, 2), QString("1"));
        QCOMPARE(grid->Text(3, 1), QString(""));
        const QColor tip = QApplication::palette().color(QPalette::ToolTipBase);
        // The current week's heading takes the tooltip background colour.
        QCOMPARE(grid->item(0, 2)->background().color(), tip);
        f.project->SetCalendarTime(7);
        f.project->Events().Change.Raise();
        // After calendar time 7 and a Change event the highlight moves one column to the right,
        // and the old heading turns white.
        QCOMPARE(grid->item(0, 3)->background().color(), tip);
        QCOMPARE(grid->item(0, 2)->background().color(), QColor(Qt::white));

        const QString before = grid->Text(1, 2);
        ClickCell(grid, 1, 2);
        // Delete and typed letters must change neither the cell nor the plan item behind it.
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClicks(grid, "xy");
        QCOMPARE(grid->Text(1, 2), before);
        QCOMPARE(f.project->ResourcePlan()->Item(1)->WeekNumItem(1)->AsText(), std::string("1"));

        window.resize(700, 500);
        // The grid fills the whole client area after a resize.
        QCOMPARE(grid->geometry(), QRect(0, 0, 700, 500));

        // The Skill and Resource columns stay in view while the weeks scroll.
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        // Scrolled fully right, the first week column lies left of the viewport. The frozenColumns
        // view must then show Skill and Resource over it.
        QVERIFY(grid->columnViewportPosition(2) < 0);
        auto* fixed = grid->findChild<QTableView*>("frozenColumns");
        QVERIFY(fixed->isVisible());
        QCOMPARE(fixed->width(), grid->columnWidth(0) + grid->columnWidth(1));
        const QPoint skill(4, 4), resource(grid->columnWidth(0) + 4, 4);
        // A point in the skill column hit-tests to the frozen view's viewport, not to the scrolled
        // grid beneath.
        QCOMPARE(grid->childAt(grid->viewport()->mapTo(grid, skill)), fixed->viewport());
        QCOMPARE(fixed->indexAt(skill).data().toString(), grid->Text(1, 0));
        QCOMPARE(fixed->indexAt(resource).data().toString(), QString("Dana O'Neil"));

        QCOMPARE(grid->ColWidth(0), 2295);
        QCOMPARE(grid->CellAlignment(1, 2), int16_t(4));
        // Printing goes to a PDF in the test temp folder, and a non-empty file shows that the
        // document was printed.
        const QString pdf = QString::fromStdString(test::TestTempDir()) + "/plan.pdf";
        CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        CurrentPrinter().setOutputFileName(pdf);
        window.Control()->PrintDocument();
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

QTEST_MAIN(tst_frmStaffing)
#include "tst_frmStaffing.moc"
