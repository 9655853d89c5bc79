#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>

#include "planning/EducationPlan.h"
#include "planning/EducationPlanLineItem.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/StakeholderPlan.h"
#include "planning/StakeholderPlanLineItem.h"
#include "planning/ui/EducationPlanTab.h"
#include "planning/ui/StakeholderPlanTab.h"
#include "platform/qt/QtPrompter.h"
#include "runtime/Platform.h"
#include "runtime/ui/RowTabWidget.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/support/XKeys.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using namespace qm;
using test::ClickCell;
using test::PickFromDropDown;
using test::PlanningOnFixture;
using test::ScrollGridToEnd;
using test::WhenDialogShows;
using test::WheelGrid;

namespace {

// The fixture's budget listing: the recognition line is the thirteenth.
constexpr int kRecognitionRow = 13;
constexpr int kPlanBudgetCol = 3;

// The planning window with the focus, as the learner has it, and one individual course planned
// for the first worker in week 6.
struct ActivePlanning : PlanningOnFixture {
    ActivePlanning() {
        auto line = std::make_shared<EducationPlanLineItem>();
        line->SetCourseNum(1);
        line->SetWeekNum(6);
        line->SetResourceName(f.project->Resources()->Item(1)->Name());
        f.project->EducationPlan()->Add(line);
        ShowPlanning(area, f.project);
        area.activateWindow();
        if (!QTest::qWaitForWindowActive(&area)) qFatal("the planning window is not active");
    }
    TextGridWidget* GridOf(frmPlanning::Tab tab) const {
        window->GetTabControl()->setCurrentIndex(tab);
        switch (tab) {
        case frmPlanning::BudgetTab: return Budget();
        case frmPlanning::ResourcesTab: return Plan();
        case frmPlanning::EducationTab: return window->Education()->Grid();
        default: return window->Stakeholders()->Grid();
        }
    }
    // Makes the window as high as shows `rows` body rows of the grid.
    void ShowRows(TextGridWidget* grid, int rows) const {
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        for (int pass = 0; pass < 2; ++pass)
            sub->resize(sub->width(), sub->height() + rows * grid->rowHeight(0) - grid->viewport()->height());
    }
};

// The text a floating editor holds: a box's text or a list's entry.
QString EditorText(const QWidget* editor) {
    if (const auto* box = qobject_cast<const QLineEdit*>(editor)) return box->text();
    return qobject_cast<const QComboBox*>(editor)->currentText();
}

// A cell that opens nothing: a non-key column of an empty row.
void LeaveByClickingAnEmptyRow(TextGridWidget* grid) { ClickCell(grid, 9, 1); }

}  // namespace

class tst_planningInput : public QObject {
    Q_OBJECT

private slots:
    // Each list opened from its arrow takes a click on an entry, and leaving the cell stores it.
    void anEntryClickedInADropDownIsStored() {
        ActivePlanning p;
        Project& project = *p.f.project;
        // The second row's worker is free to be chosen again.
        project.ResourcePlan()->Item(2)->SetResourceName("");
        ShowPlanning(p.area, p.f.project);
        struct Case {
            const char* list;
            frmPlanning::Tab tab;
            int row, col;
            std::function<QComboBox*()> widget;
            std::function<QString()> stored;
        };
        const Case cases[] = {
            {"skill of a new resource row", frmPlanning::ResourcesTab, 4, 0, [&] { return p.window->Resources()->SkillList(); },
             [&] { return QString::fromStdString(project.ResourcePlan()->Item(4)->SkillName(project)); }},
            {"worker of a resource row", frmPlanning::ResourcesTab, 2, 1, [&] { return p.window->Resources()->WorkerList(); },
             [&] { return QString::fromStdString(project.ResourcePlan()->Item(2)->ResourceName()); }},
            {"worker of a course", frmPlanning::EducationTab, 1, 2, [&] { return p.window->Education()->WorkerList(); },
             [&] { return QString::fromStdString(project.EducationPlan()->Item(1)->ResourceName()); }},
            {"course of a new line", frmPlanning::EducationTab, 2, 0, [&] { return p.window->Education()->CourseList(); },
             [&] { return p.window->Education()->Grid()->Text(2, 0); }},
            {"stakeholder of a new row", frmPlanning::StakeholdersTab, 6, 0,
             [&] { return p.window->Stakeholders()->StakeholderList(); },
             [&] { return QString::fromStdString(project.StakeholderPlan()->Item(6)->StakeholderName()); }},
        };
        for (const Case& c : cases) {
            TextGridWidget* grid = p.GridOf(c.tab);
            ClickCell(grid, c.row, c.col);
            QComboBox* list = c.widget();
            QVERIFY2(list->isVisible() && list->count() > 0, c.list);
            // The entry after the one the list opened on.
            const int entry = (list->currentIndex() + 1) % list->count();
            const QString chosen = list->itemText(entry);
            QVERIFY2(!chosen.isEmpty() && chosen != grid->Text(c.row, c.col), c.list);
            PickFromDropDown(list, entry);
            QVERIFY2(!list->view()->isVisible(), c.list);
            QVERIFY2(list->isVisible(), c.list);
            QCOMPARE(list->currentIndex(), entry);
            LeaveByClickingAnEmptyRow(grid);
            QVERIFY2(!list->isVisible(), c.list);
            QCOMPARE(c.stored(), chosen);
        }
        QCOMPARE(project.EducationPlan()->Count(), 2);
    }

    // What is typed or chosen in a cell's editor and stored by Enter stays stored whatever key or
    // click then reaches the cell, until the window's edits are committed. Backspace is left out
    // of the lists where it removes the row or clears the worker.
    void whatWasTypedIsStoredWhateverKeyFollowsEnter_data() {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("second");  // a key, or 0 for a click on the cell
        const char* const editors[] = {"recognition", "week", "course's worker", "resource row's worker", "stakeholder"};
        for (int editor = 0; editor < int(std::size(editors)); ++editor)
            for (const int second : {int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_Backspace), 0, int(Qt::Key_Tab)}) {
                if (second == Qt::Key_Backspace && editor >= 3) continue;
                QTest::addRow("%s, %s", editors[editor], second ? qPrintable(QKeySequence(second).toString()) : "click")
                    << editor << second;
            }
    }
    void whatWasTypedIsStoredWhateverKeyFollowsEnter() {
        QFETCH(int, editor);
        QFETCH(int, second);
        ActivePlanning p;
        Project& project = *p.f.project;
        project.ResourcePlan()->Item(2)->SetResourceName("");
        ShowPlanning(p.area, p.f.project);
        struct Case {
            frmPlanning::Tab tab;
            int row, col;
            std::function<QWidget*()> widget;
            const char* typed;  // a box's text; a list takes its next entry
            std::function<QString()> stored;
        };
        const Case cases[] = {
            {frmPlanning::BudgetTab, kRecognitionRow, kPlanBudgetCol, [&] { return p.Box(); }, "777",
             [&] { return QString::number(p.Recognition().PlanBudget()); }},
            {frmPlanning::EducationTab, 1, 1, [&] { return p.window->Education()->WeekBox(); }, "7",
             [&] { return QString::number(project.EducationPlan()->Item(1)->WeekNum()); }},
            {frmPlanning::EducationTab, 1, 2, [&] { return p.window->Education()->WorkerList(); }, nullptr,
             [&] { return QString::fromStdString(project.EducationPlan()->Item(1)->ResourceName()); }},
            {frmPlanning::ResourcesTab, 2, 1, [&] { return p.window->Resources()->WorkerList(); }, nullptr,
             [&] { return QString::fromStdString(project.ResourcePlan()->Item(2)->ResourceName()); }},
            {frmPlanning::StakeholdersTab, 1, 0, [&] { return p.window->Stakeholders()->StakeholderList(); }, nullptr,
             [&] { return QString::fromStdString(project.StakeholderPlan()->Item(1)->StakeholderName()); }},
        };
        const Case& c = cases[editor];
        TextGridWidget* grid = p.GridOf(c.tab);
        ClickCell(grid, c.row, c.col);
        QWidget* widget = c.widget();
        QVERIFY(widget->isVisible() && widget->hasFocus());
        QString typed = c.typed;
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
            typed = list->currentText();
        } else {
            QTest::keyClicks(widget, typed);
        }
        QVERIFY(!typed.isEmpty() && typed != c.stored());
        test::XKeyClick(widget, Qt::Key_Return);
        if (second) test::XKeyClickOnFocus(p.area, Qt::Key(second));
        else ClickCell(grid, c.row, c.col);
        p.window->CommitOpenEdits();
        QCOMPARE(c.stored(), typed);
        QCOMPARE(p.f.prompter.Questions().size(), size_t(0));
    }

    // Every way out of a checked box runs its check: a refused entry shows one message, keeps the
    // box open on its cell with the text selected, and stores nothing.
    void everyWayOutOfACheckedBoxRunsItsCheck() {
        ActivePlanning p;
        EducationPlanLineItem& course = *p.f.project->EducationPlan()->Item(1);
        struct Box {
            const char* name;
            frmPlanning::Tab tab;
            int row, col;
            std::function<QLineEdit*()> widget;
            std::vector<const char*> refused;
            std::function<double()> stored;
            const char* title;
            const char* accepted;
            double acceptedValue;
        };
        const Box boxes[] = {
            {"recognition", frmPlanning::BudgetTab, kRecognitionRow, kPlanBudgetCol, [&] { return p.Box(); },
             {"abc", "-1"}, [&] { return p.Recognition().PlanBudget(); }, "Recognition", "250", 250},
            {"week", frmPlanning::EducationTab, 1, 1, [&] { return p.window->Education()->WeekBox(); },
             {"0", "25", "abc"}, [&] { return double(course.WeekNum()); }, "Week Number", "7", 7},
        };
        struct Way {
            const char* name;
            std::function<void(QLineEdit*, TextGridWidget*)> leave;
        };
        const Way ways[] = {
            {"Tab", [](QLineEdit* box, TextGridWidget*) { QTest::keyClick(box, Qt::Key_Tab); }},
            {"Shift+Tab", [](QLineEdit* box, TextGridWidget*) { QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier); }},
            {"Down", [](QLineEdit* box, TextGridWidget*) { QTest::keyClick(box, Qt::Key_Down); }},
            {"Enter", [](QLineEdit* box, TextGridWidget*) { QTest::keyClick(box, Qt::Key_Return); }},
            {"a click on another cell", [](QLineEdit*, TextGridWidget* grid) { ClickCell(grid, 2, 0); }},
        };
        for (const Box& box : boxes) {
            TextGridWidget* grid = p.GridOf(box.tab);
            const QString cellBefore = grid->Text(box.row, box.col);
            const double storedBefore = box.stored();
            for (const Way& way : ways)
                for (const char* refused : box.refused) {
                    const QString what = QString("%1 box, %2, \"%3\"").arg(box.name, way.name, refused);
                    ClickCell(grid, box.row, box.col);
                    QLineEdit* editor = box.widget();
                    QVERIFY2(editor->hasFocus(), qPrintable(what));
                    editor->setText(refused);
                    const size_t asked = p.f.prompter.Questions().size();
                    way.leave(editor, grid);
                    QVERIFY2(p.f.prompter.Questions().size() == asked + 1, qPrintable(what));
                    QCOMPARE(p.f.prompter.Questions().back().title, std::string(box.title));
                    QVERIFY2(editor->isVisible() && editor->hasFocus(), qPrintable(what));
                    QVERIFY2(editor->selectedText() == refused, qPrintable(what));
                    QVERIFY2(grid->CurrentRow() == box.row && grid->CurrentCol() == box.col, qPrintable(what));
                    QVERIFY2(box.stored() == storedBefore && grid->Text(box.row, box.col) == cellBefore, qPrintable(what));
                    p.window->CommitOpenEdits();
                    QVERIFY2(box.stored() == storedBefore, qPrintable(what));
                }
            // An accepted entry left by Tab is stored, and the cell moves on.
            ClickCell(grid, box.row, box.col);
            box.widget()->setText(box.accepted);
            QTest::keyClick(box.widget(), Qt::Key_Tab);
            QCOMPARE(box.stored(), box.acceptedValue);
            QVERIFY(!box.widget()->isVisible());
            QCOMPARE(grid->CurrentCol(), box.col + 1);
        }
    }

    // An editor whose row scrolls out of view waits out of sight, open with its text and the
    // focus, and comes back over its cell when the row scrolls back: nothing is checked, stored
    // or moved on the way, as neither the cell nor the window was left.
    void anOpenEditorWaitsOutOfSightWhileItsRowIsScrolledAway() {
        ActivePlanning p;
        Project& project = *p.f.project;
        struct Case {
            const char* name;
            frmPlanning::Tab tab;
            int row, col;
            const char* typed;  // a box's text; a list takes its next entry
            std::function<QString()> stored;
        };
        const Case cases[] = {
            {"refused recognition", frmPlanning::BudgetTab, kRecognitionRow, kPlanBudgetCol, "abc",
             [&] { return QString::number(p.Recognition().PlanBudget()); }},
            {"accepted recognition", frmPlanning::BudgetTab, kRecognitionRow, kPlanBudgetCol, "777",
             [&] { return QString::number(p.Recognition().PlanBudget()); }},
            {"skill", frmPlanning::ResourcesTab, 1, 0, nullptr,
             [&] { return QString::fromStdString(project.ResourcePlan()->Item(1)->SkillName(project)); }},
            {"week", frmPlanning::EducationTab, 1, 1, "25",
             [&] { return QString::number(project.EducationPlan()->Item(1)->WeekNum()); }},
            {"course worker", frmPlanning::EducationTab, 1, 2, nullptr,
             [&] { return QString::fromStdString(project.EducationPlan()->Item(1)->ResourceName()); }},
            {"stakeholder", frmPlanning::StakeholdersTab, 1, 0, nullptr,
             [&] { return QString::fromStdString(project.StakeholderPlan()->Item(1)->StakeholderName()); }},
        };
        for (const Case& c : cases) {
            TextGridWidget* grid = p.GridOf(c.tab);
            p.ShowRows(grid, 9);
            // The row shows at one end of the grid and is out of view at the other.
            const bool rowBelow = c.row > 9;
            ScrollGridToEnd(grid, rowBelow);
            ClickCell(grid, c.row, c.col);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY2(editor && editor != grid && editor->isVisible(), c.name);
            if (auto* box = qobject_cast<QLineEdit*>(editor)) QTest::keyClicks(box, c.typed);
            else {
                auto* list = qobject_cast<QComboBox*>(editor);
                list->setCurrentIndex((list->currentIndex() + 1) % list->count());
            }
            const QString text = EditorText(editor), stored = c.stored();
            const size_t asked = p.f.prompter.Questions().size();

            for (int notch = 0; notch < 40 && !grid->CellPlace(c.row, c.col).isEmpty(); ++notch)
                WheelGrid(grid, rowBelow ? -1 : 1);
            QVERIFY2(grid->CellPlace(c.row, c.col).isEmpty(), c.name);
            QVERIFY2(editor->isVisible() && editor->hasFocus(), c.name);
            QVERIFY2(!editor->geometry().intersects(grid->rect()), c.name);
            QVERIFY2(grid->CurrentRow() == c.row && grid->CurrentCol() == c.col, c.name);
            QVERIFY2(EditorText(editor) == text && c.stored() == stored, c.name);
            QVERIFY2(p.f.prompter.Questions().size() == asked, c.name);

            ScrollGridToEnd(grid, rowBelow);
            QVERIFY2(editor->isVisible() && editor->hasFocus(), c.name);
            QCOMPARE(editor->geometry().topLeft(), grid->CellPlace(c.row, c.col).topLeft());
            QVERIFY2(EditorText(editor) == text && c.stored() == stored, c.name);
            p.window->CommitOpenEdits();
        }
    }

    // A click on another tab leaves the window's edits where they are: back on its tab, an
    // editor is open with what it held, and its check runs when its cell is left.
    void anOpenEditorSurvivesATabSwitch() {
        ActivePlanning p;
        EducationPlanLineItem& course = *p.f.project->EducationPlan()->Item(1);
        struct Case {
            const char* name;
            frmPlanning::Tab tab;
            int row, col;
            const char* typed;
            std::function<QLineEdit*()> box;
            std::function<double()> stored;
        };
        const Case cases[] = {
            {"refused week", frmPlanning::EducationTab, 1, 1, "25", [&] { return p.window->Education()->WeekBox(); },
             [&] { return double(course.WeekNum()); }},
            {"refused recognition", frmPlanning::BudgetTab, kRecognitionRow, kPlanBudgetCol, "abc", [&] { return p.Box(); },
             [&] { return p.Recognition().PlanBudget(); }},
        };
        RowTabWidget* tabs = p.window->GetTabControl();
        for (const Case& c : cases) {
            TextGridWidget* grid = p.GridOf(c.tab);
            ClickCell(grid, c.row, c.col);
            QLineEdit* box = c.box();
            QTest::keyClicks(box, c.typed);
            const double stored = c.stored();
            const size_t asked = p.f.prompter.Questions().size();
            for (int other = 0; other < tabs->count(); ++other) {
                if (other == c.tab) continue;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->TabRect(other).center());
                QCOMPARE(tabs->currentIndex(), other);
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->TabRect(c.tab).center());
                QCOMPARE(tabs->currentIndex(), int(c.tab));
                const QString what = QString("%1, over tab %2").arg(c.name).arg(other);
                QVERIFY2(box->isVisible() && box->hasFocus() && box->text() == c.typed, qPrintable(what));
                QVERIFY2(c.stored() == stored && p.f.prompter.Questions().size() == asked, qPrintable(what));
            }
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(p.f.prompter.Questions().size(), asked + 1);
            QVERIFY(box->isVisible());
            p.window->CommitOpenEdits();
        }
    }

    // A refused entry's message, in a real message box, stands over the window as part of it:
    // the editor stays open with its text while the box is up and after it is answered.
    void aRefusalsMessageBoxKeepsTheEditorOpen() {
        ActivePlanning p;
        QtPrompter boxes;
        Prompter* const scripted = Platform().prompter;
        Platform().prompter = &boxes;
        struct Restore {
            Prompter* prompter;
            ~Restore() { Platform().prompter = prompter; }
        } restore{scripted};
        TextGridWidget* grid = p.GridOf(frmPlanning::EducationTab);
        ClickCell(grid, 1, 1);
        QLineEdit* week = p.window->Education()->WeekBox();
        QTest::keyClicks(week, "25");
        bool boxActive = false, openUnderTheBox = false;
        WhenDialogShows([&](QDialog& dialog) {
            // The box takes the activation, and the focus to its button, as a window manager gives it.
            dialog.activateWindow();
            boxActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; });
            openUnderTheBox = week->isVisible() && week->text() == "25";
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) box->button(QMessageBox::Ok)->click();
            else dialog.reject();
        });
        QTest::keyClick(week, Qt::Key_Tab);
        QVERIFY(boxActive);
        QVERIFY(openUnderTheBox);
        // The window system gives the window back its activation.
        p.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.area));
        QVERIFY(week->isVisible() && week->hasFocus());
        QCOMPARE(week->selectedText(), QString("25"));
        QCOMPARE(p.f.project->EducationPlan()->Item(1)->WeekNum(), int16_t(6));
    }

    // Enter, Escape, Backspace and Delete in a floating editor leave the current cell where it is.
    void theKeysThatCloseAnEditorKeepTheCurrentCell() {
        ActivePlanning p;
        // A removal asked about is answered No; the course list removes at once.
        p.f.prompter.SetDefaultAnswer(MsgResult::No);
        struct Editor {
            const char* name;
            frmPlanning::Tab tab;
            int row, col;
        };
        const Editor editors[] = {
            {"recognition box", frmPlanning::BudgetTab, kRecognitionRow, kPlanBudgetCol},
            {"resource worker list", frmPlanning::ResourcesTab, 1, 1},
            {"resource skill list", frmPlanning::ResourcesTab, 1, 0},
            {"week box", frmPlanning::EducationTab, 1, 1},
            {"course worker list", frmPlanning::EducationTab, 1, 2},
            {"course list", frmPlanning::EducationTab, 1, 0},
            {"stakeholder list", frmPlanning::StakeholdersTab, 1, 0},
        };
        for (const Editor& e : editors) {
            TextGridWidget* grid = p.GridOf(e.tab);
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete}) {
                const QString what = QString("%1, key %2").arg(e.name).arg(key, 0, 16);
                ClickCell(grid, e.row, e.col);
                QWidget* editor = QApplication::focusWidget();
                QVERIFY2(editor && editor != grid && editor->isVisible(), qPrintable(what));
                QTest::keyClick(editor, key);
                QVERIFY2(grid->CurrentRow() == e.row && grid->CurrentCol() == e.col, qPrintable(what));
                p.window->CommitOpenEdits();
            }
        }
    }
};

QTEST_MAIN(tst_planningInput)
#include "tst_planningInput.moc"
