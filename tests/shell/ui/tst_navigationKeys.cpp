#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "interaction/ui/frmIndividualConferences.h"
#include "interaction/ui/frmStakeholders.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "interaction/ui/frmTeamMeetingAgenda.h"
#include "planning/ResourcePlan.h"
#include "planning/StakeholderPlan.h"
#include "planning/ui/frmPlanning.h"
#include "planning/ui/frmResourcePlanItem.h"
#include "planning/ui/frmStakeholderPlanItem.h"
#include "shell/ui/frmReassign.h"
#include "shell/ui/frmStaffing.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/XKeys.h"
#include "views/ui/frmTaskInfo.h"
#include "workforce/MeetingHistory.h"
#include "workforce/WeeklyMeetings.h"

using namespace qm;

namespace {

const char* const kOnProject = "Dana O'Neil";
const char* const kInPool = "Raj Patel";
// The budget's row of the recognition amount, the one row a key opens a box on.
constexpr int kRecognitionRow = 13;

QWidget* Named(QWidget& window, const char* name) {
    auto* widget = window.findChild<QWidget*>(name);
    if (!widget) qFatal("no control %s", name);
    return widget;
}

// The control that takes the focus for a tab control: its tab bar.
QWidget* TabsOf(QWidget& window, const char* name) {
    auto* tabs = qobject_cast<QTabWidget*>(Named(window, name));
    return tabs ? static_cast<QWidget*>(tabs->tabBar()) : Named(window, name);
}

QString NameOf(const QWidget* widget) {
    if (!widget) return "nothing";
    if (qobject_cast<const QTabBar*>(widget) && widget->parentWidget()) return widget->parentWidget()->objectName() + "'s tabs";
    return widget->objectName().isEmpty() ? QString(widget->metaObject()->className()) : widget->objectName();
}

// Everything a key could have changed in the window: the texts of its grids and controls.
QStringList Contents(const QWidget& window) {
    QStringList texts;
    for (const QTableWidget* grid : window.findChildren<QTableWidget*>())
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (const QTableWidgetItem* cell = grid->item(row, col)) texts << cell->text();
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) texts << box->text();
    return texts;
}

// The cell editors floating over the window's grids that are open.
QStringList OpenEditors(const QWidget& window) {
    QStringList open;
    for (const QTableWidget* grid : window.findChildren<QTableWidget*>())
        for (const QWidget* editor : grid->findChildren<QWidget*>())
            if ((qobject_cast<const QLineEdit*>(editor) || qobject_cast<const QComboBox*>(editor)) && editor->isVisible())
                open << editor->objectName();
    return open;
}

// One window of the table: opened on the fixture, activated, and left with the focus on the
// control the keys start from (a grid with a current cell, an editor closed).
struct KeyCase {
    const char* name;
    std::function<QWidget*(test::RunFixture&, std::unique_ptr<QWidget>&)> open;
    // The control that has the focus before the key, and the controls Tab and Shift+Tab reach.
    const char* from;
    std::function<QWidget*(QWidget&)> next;
    std::function<QWidget*(QWidget&)> previous;
};

// Shows the window, active (windows that open an editor as they are activated have done so),
// and keeps it for the test.
template <typename Window>
QWidget* Keep(std::unique_ptr<QWidget>& holder, std::unique_ptr<Window> window) {
    QWidget* shown = window.get();
    holder = std::move(window);
    shown->show();
    shown->activateWindow();
    if (!QTest::qWaitForWindowActive(shown)) qWarning("%s is not active", shown->metaObject()->className());
    return shown;
}

QWidget* FocusOn(QWidget* window, const char* control) {
    Named(*window, control)->setFocus();
    return window;
}

// A plan cell's dialog on week 3 of the row, with the focus on Cancel.
template <typename Dialog, typename Row>
QWidget* OpenPlanCell(test::RunFixture& f, std::unique_ptr<QWidget>& holder, std::shared_ptr<Row> row) {
    auto dialog = std::make_unique<Dialog>();
    dialog->SetProject(f.project.get());
    dialog->SetLineItem(std::move(row));
    dialog->SetWeekNum(3);
    return FocusOn(Keep(holder, std::move(dialog)), "CancelButton");
}

// Focuses the grid on a cell, as arrows leave it, without the click that would act on it.
void FocusCell(QWidget& window, const char* gridName, int row, int col) {
    auto* grid = qobject_cast<QTableWidget*>(Named(window, gridName));
    grid->setCurrentCell(row - 1, col);
    grid->setFocus();
}

// Escape hands the keys from the editor a grid opened on its own back to the grid.
void CloseOpenedEditor(QWidget& window) {
    QWidget* editor = QApplication::focusWidget();
    if (editor && (qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor))) QTest::keyClick(editor, Qt::Key_Escape);
}

int StaffRow(QWidget& window, const char* name) {
    auto* grid = qobject_cast<QTableWidget*>(Named(window, "gridStaff"));
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 1) && grid->item(row, 1)->text() == name) return row + 1;
    qFatal("no row for %s", name);
}

QWidget* OpenStaffing(test::RunFixture& f, std::unique_ptr<QWidget>& holder) {
    f.Staff(kOnProject, {"1"});
    f.WorkerNamed(kInPool).SetStatus(Worker::InPool);
    auto dialog = std::make_unique<frmStaffing>();
    dialog->SetProject(f.project);
    return Keep(holder, std::move(dialog));
}

QWidget* StaffingRow(test::RunFixture& f, std::unique_ptr<QWidget>& holder, const char* worker) {
    QWidget* window = OpenStaffing(f, holder);
    FocusCell(*window, "gridStaff", StaffRow(*window, worker), 1);
    return window;
}

// The planning window in an area of its own, on the tab whose grid the keys start from.
QWidget* OpenPlanning(test::RunFixture& f, std::unique_ptr<QWidget>& holder, frmPlanning::Tab tab, const char* grid,
                      int row, int col) {
    auto area = std::make_unique<QMdiArea>();
    area->resize(1100, 800);
    frmPlanning* window = ShowPlanning(*area, f.project);
    Keep(holder, std::move(area));
    window->GetTabControl()->setCurrentIndex(tab);
    FocusCell(*window, grid, row, col);
    return window;
}

QWidget* OpenTeamInteraction(test::RunFixture& f, std::unique_ptr<QWidget>& holder, frmTeamInteraction::Tab tab,
                             const char* grid) {
    f.Staff(kOnProject, {"1"});
    auto dialog = std::make_unique<frmTeamInteraction>();
    dialog->SetProject(f.project);
    QWidget* window = Keep(holder, std::move(dialog));
    static_cast<frmTeamInteraction*>(window)->GetTabControl()->setCurrentIndex(tab);
    CloseOpenedEditor(*window);
    FocusCell(*window, grid, 1, 0);
    return window;
}

const KeyCase kCases[] = {
    {"Staffing, a row on the project", [](auto& f, auto& holder) { return StaffingRow(f, holder, kOnProject); },
     "gridStaff", [](QWidget& w) { return Named(w, "btnResourcePlan"); },
     [](QWidget& w) { return TabsOf(w, "tabRsrcPlanning"); }},
    {"Staffing, a row in the pool", [](auto& f, auto& holder) { return StaffingRow(f, holder, kInPool); },
     "gridStaff", [](QWidget& w) { return Named(w, "btnResourcePlan"); },
     [](QWidget& w) { return TabsOf(w, "tabRsrcPlanning"); }},
    {"Staffing, task assignments",
     [](auto& f, auto& holder) {
         QWidget* window = OpenStaffing(f, holder);
         static_cast<frmStaffing*>(window)->GetTabControl()->setCurrentIndex(1);
         CloseOpenedEditor(*window);
         FocusCell(*window, "gridAssignments", 1, 2);
         return window;
     },
     "gridAssignments", [](QWidget& w) { return Named(w, "btnResourcePlan"); },
     [](QWidget& w) { return TabsOf(w, "tabRsrcPlanning"); }},
    {"Staffing, the resource plan button", [](auto& f, auto& holder) {
         return FocusOn(OpenStaffing(f, holder), "btnResourcePlan");
     },
     "btnResourcePlan", [](QWidget& w) { return Named(w, "OKButton"); }, [](QWidget& w) { return Named(w, "gridStaff"); }},
    {"Planning, budget",
     [](auto& f, auto& holder) { return OpenPlanning(f, holder, frmPlanning::BudgetTab, "gridBudget", kRecognitionRow, 3); }, "gridBudget",
     [](QWidget& w) { return TabsOf(w, "tabPlanning"); }, [](QWidget& w) { return TabsOf(w, "tabPlanning"); }},
    {"Planning, resources",
     [](auto& f, auto& holder) { return OpenPlanning(f, holder, frmPlanning::ResourcesTab, "gridResourcePlan", 1, 3); },
     "gridResourcePlan", [](QWidget& w) { return TabsOf(w, "tabPlanning"); },
     [](QWidget& w) { return TabsOf(w, "tabPlanning"); }},
    {"Planning, risks",
     [](auto& f, auto& holder) { return OpenPlanning(f, holder, frmPlanning::RisksTab, "gridContingencyPlan", 4, 1); },
     "gridContingencyPlan", [](QWidget& w) { return TabsOf(w, "tabPlanning"); },
     [](QWidget& w) { return TabsOf(w, "tabPlanning"); }},
    {"Planning, education",
     [](auto& f, auto& holder) { return OpenPlanning(f, holder, frmPlanning::EducationTab, "gridEducationPlan", 1, 0); },
     "gridEducationPlan", [](QWidget& w) { return TabsOf(w, "tabPlanning"); },
     [](QWidget& w) { return TabsOf(w, "tabPlanning"); }},
    {"Planning, stakeholder relations",
     [](auto& f, auto& holder) {
         return OpenPlanning(f, holder, frmPlanning::StakeholdersTab, "gridStakeholderPlan", 1, 3);
     },
     "gridStakeholderPlan", [](QWidget& w) { return TabsOf(w, "tabPlanning"); },
     [](QWidget& w) { return TabsOf(w, "tabPlanning"); }},
    {"Team interaction, individual training",
     [](auto& f, auto& holder) {
         return OpenTeamInteraction(f, holder, frmTeamInteraction::TrainingTab, "gridIndTraining");
     },
     "gridIndTraining", [](QWidget& w) { return Named(w, "lbTeamTraining"); },
     [](QWidget& w) { return Named(w, "CancelButton"); }},
    {"Team interaction, individual recognition",
     [](auto& f, auto& holder) {
         return OpenTeamInteraction(f, holder, frmTeamInteraction::RecognitionTab, "gridIndRecognition");
     },
     "gridIndRecognition", [](QWidget& w) { return Named(w, "rbTeamRecognition0"); },
     [](QWidget& w) { return Named(w, "CancelButton"); }},
    {"Team meeting agenda",
     [](auto& f, auto& holder) {
         auto dialog = std::make_unique<frmTeamMeetingAgenda>();
         dialog->SetDay(1);
         dialog->SetTeamMeeting(f.CurrentMeetings().GetTeamMeeting(1));
         QWidget* window = Keep(holder, std::move(dialog));
         CloseOpenedEditor(*window);
         FocusCell(*window, "gridAgenda", 1, 0);
         return window;
     },
     "gridAgenda", [](QWidget& w) { return Named(w, "OKButton"); }, [](QWidget& w) { return Named(w, "ckbRecurring"); }},
    {"Individual conferences",
     [](auto& f, auto& holder) {
         f.Staff(kOnProject, {"1"});
         auto dialog = std::make_unique<frmIndividualConferences>();
         dialog->SetDay(1);
         dialog->SetConferences(f.CurrentMeetings().GetConferences(1));
         dialog->SetProject(f.project);
         QWidget* window = Keep(holder, std::move(dialog));
         CloseOpenedEditor(*window);
         FocusCell(*window, "gridConferences", 1, 0);
         return window;
     },
     "gridConferences", [](QWidget& w) { return Named(w, "OKButton"); }, [](QWidget& w) { return Named(w, "CancelButton"); }},
    {"Reassign Worker, OK",
     [](auto& f, auto& holder) {
         auto dialog = std::make_unique<frmReassign>(*f.project, f.Staff(kOnProject, {}));
         return FocusOn(Keep(holder, std::move(dialog)), "OKButton");
     },
     // Without the program's view openers the bar chart button, last in the order, is disabled.
     "OKButton", [](QWidget& w) { return Named(w, "txtTaskId"); }, [](QWidget& w) { return Named(w, "btnResourcePlan"); }},
    {"Resource-plan cell, Cancel",
     [](auto& f, auto& holder) {
         return OpenPlanCell<frmResourcePlanItem>(f, holder, f.project->ResourcePlan()->Item(1));
     },
     // Without the program's view openers the picture buttons after Cancel are disabled: Tab
     // goes round to the first option.
     "CancelButton", [](QWidget& w) { return Named(w, "rbAction0"); }, [](QWidget& w) { return Named(w, "OKButton"); }},
    {"Stakeholder-plan cell, Cancel",
     [](auto& f, auto& holder) {
         return OpenPlanCell<frmStakeholderPlanItem>(f, holder, f.project->StakeholderPlan()->Item(2));
     },
     "CancelButton", [](QWidget& w) { return Named(w, "rbAction0"); }, [](QWidget& w) { return Named(w, "OKButton"); }},
    {"Task information, resources",
     [](auto& f, auto& holder) {
         f.Staff(kOnProject, {"1"});
         auto dialog = std::make_unique<frmTaskInfo>();
         dialog->SetProject(f.project.get());
         dialog->SetTaskId("1");
         QWidget* window = Keep(holder, std::move(dialog));
         qobject_cast<QTabWidget*>(Named(*window, "tabTaskInfo"))->setCurrentIndex(2);
         FocusCell(*window, "gridResources", 1, 0);
         return window;
     },
     "gridResources", [](QWidget& w) { return Named(w, "OKButton"); }, [](QWidget& w) { return TabsOf(w, "tabTaskInfo"); }},
    {"Stakeholder relations, OK",
     [](auto& f, auto& holder) {
         auto dialog = std::make_unique<frmStakeholders>();
         dialog->SetProject(f.project);
         return FocusOn(Keep(holder, std::move(dialog)), "OKButton");
     },
     "OKButton", [](QWidget& w) { return TabsOf(w, "tabStakeholders"); },
     [](QWidget& w) { return Named(w, "CancelButton"); }},
};

// Rejects, and names, every modal dialog that opens while it watches.
class DialogCatcher {
public:
    DialogCatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened_ << dialog->objectName() + " \"" + dialog->windowTitle() + "\"";
                dialog->reject();
            }
        });
        timer_.start(0);
    }
    QStringList Opened() const { return opened_; }

private:
    QTimer timer_;
    QStringList opened_;
};

// Whether the case starts on a grid that acts on typed keys: Task Information's resources grid
// only shows.
bool TypedInto(const KeyCase& c) { return QString(c.from).startsWith("grid") && QString(c.from) != "gridResources"; }

// A window of the table, opened on a fixture of its own, and the control the keys start from.
struct OpenedCase {
    explicit OpenedCase(const KeyCase& c) : window(c.open(f, holder)), from(QApplication::focusWidget()) {}
    test::RunFixture f;
    std::unique_ptr<QWidget> holder;
    QWidget* window;
    QWidget* from;
};

// What `press` did in `window`: each question asked (answered Cancel), dialog or cell editor
// opened and a change of the window's contents; empty when it did none of these.
QStringList WhatTheKeyDid(test::RunFixture& f, QWidget& window, const std::function<void()>& press) {
    const QStringList before = Contents(window);
    const size_t asked = f.prompter.Questions().size();
    f.prompter.SetDefaultAnswer(MsgResult::Cancel);
    QStringList opened;
    {
        DialogCatcher catcher;
        press();
        opened = catcher.Opened();
    }
    QStringList done;
    const auto& questions = f.prompter.Questions();
    if (questions.size() != asked) done << "asked \"" + QString::fromStdString(questions.back().title) + "\"";
    if (!opened.isEmpty()) done << "opened " + opened.join(", ");
    if (!OpenEditors(window).isEmpty()) done << "opened " + OpenEditors(window).join(", ");
    if (Contents(window) != before) done << "changed the window's contents";
    return done;
}

}  // namespace

class tst_navigationKeys : public QObject {
    Q_OBJECT

private slots:
    // Tab and Shift+Tab move the focus along the window's tab order from each control that acts
    // on keys, and do nothing else: no question, no dialog, no editor, no change. Alt with a
    // letter is a shortcut, never typing: in a grid that has none for it, it does nothing at all.
    void tabAndShiftTabOnlyMoveTheFocus_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("key");
        for (int i = 0; i < int(std::size(kCases)); ++i) {
            QTest::addRow("%s, Tab", kCases[i].name) << i << int(Qt::Key_Tab);
            QTest::addRow("%s, Shift+Tab", kCases[i].name) << i << int(Qt::Key_Backtab);
            if (QString(kCases[i].from).startsWith("grid")) QTest::addRow("%s, Alt+Q", kCases[i].name) << i << int(Qt::Key_Q);
        }
    }

    void tabAndShiftTabOnlyMoveTheFocus() {
        QFETCH(int, window);
        QFETCH(int, key);
        const KeyCase& c = kCases[window];
        OpenedCase o(c);
        QWidget* from = o.from;
        QVERIFY2(from && from->objectName() == c.from, qPrintable("starts on " + NameOf(from)));
        const QStringList done = WhatTheKeyDid(o.f, *o.window, [&] {
            if (key == Qt::Key_Tab) QTest::keyClick(from, Qt::Key_Tab);
            else if (key == Qt::Key_Backtab) QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            else QTest::keyClick(from, Qt::Key_Q, Qt::AltModifier);
        });
        QVERIFY2(done.isEmpty(), qPrintable(done.join("; ")));
        QWidget* expected =
            key == Qt::Key_Tab ? c.next(*o.window) : key == Qt::Key_Backtab ? c.previous(*o.window) : from;
        QVERIFY2(QApplication::focusWidget() == expected,
                 qPrintable("reached " + NameOf(QApplication::focusWidget()) + ", not " + NameOf(expected)));
    }

    // A key acts on a grid's row only where it types a character: Delete (which carries the
    // character DEL), Insert and F2 ask nothing, open no dialog or editor and change nothing in
    // any grid, while Backspace and the space bar still act there.
    void onlyAKeyThatTypesActsOnARow_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("acts");
        for (int i = 0; i < int(std::size(kCases)); ++i) {
            if (!TypedInto(kCases[i])) continue;
            for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2, Qt::Key_Backspace, Qt::Key_Space})
                QTest::addRow("%s, %s", kCases[i].name, qPrintable(QKeySequence(key).toString()))
                    << i << int(key) << (key == Qt::Key_Backspace || key == Qt::Key_Space);
        }
    }

    void onlyAKeyThatTypesActsOnARow() {
        QFETCH(int, window);
        QFETCH(int, key);
        QFETCH(bool, acts);
        const KeyCase& c = kCases[window];
        OpenedCase o(c);
        QWidget* from = o.from;
        QVERIFY2(from && from->objectName() == c.from, qPrintable("starts on " + NameOf(from)));
        const QStringList done = WhatTheKeyDid(o.f, *o.window, [&] { test::XKeyClick(from, Qt::Key(key)); });
        if (acts) QVERIFY2(!done.isEmpty(), "did nothing");
        else QVERIFY2(done.isEmpty(), qPrintable(done.join("; ")));
    }

    // A character put together by a dead key and a letter, or a compose sequence, comes from the
    // input method as committed text: each grid lets the input method compose on it and acts on
    // the character as on one typed by one key. A text still being composed does nothing.
    void aComposedCharacterActsAsTyped_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("committed");
        for (int i = 0; i < int(std::size(kCases)); ++i) {
            if (!TypedInto(kCases[i])) continue;
            QTest::addRow("%s, \u00e9 committed", kCases[i].name) << i << QString("\u00e9");
            QTest::addRow("%s, an accent still being composed", kCases[i].name) << i << QString();
        }
    }

    void aComposedCharacterActsAsTyped() {
        QFETCH(int, window);
        QFETCH(QString, committed);
        const KeyCase& c = kCases[window];
        OpenedCase o(c);
        QWidget* from = o.from;
        QVERIFY2(from && from->objectName() == c.from, qPrintable("starts on " + NameOf(from)));
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(from, &query);
        QVERIFY2(query.value(Qt::ImEnabled).toBool(), "the input method composes nothing on the grid");
        const QStringList done = WhatTheKeyDid(o.f, *o.window, [&] {
            QInputMethodEvent input(committed.isEmpty() ? QString("\u00b4") : QString(), {});
            input.setCommitString(committed);
            QCoreApplication::sendEvent(from, &input);
        });
        if (committed.isEmpty()) QVERIFY2(done.isEmpty(), qPrintable(done.join("; ")));
        else QVERIFY2(!done.isEmpty(), "did nothing");
    }

    // The keys a Staffing row acts on still act: Enter, Escape, the space bar and a letter each ask
    // about the row's worker, and the arrows move between rows without asking.
    void staffingRowsStillActOnTheirKeys() {
        test::RunFixture f;
        std::unique_ptr<QWidget> holder;
        QWidget* window = StaffingRow(f, holder, kOnProject);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* grid = qobject_cast<QTableWidget*>(Named(*window, "gridStaff"));
        const int row = grid->currentRow();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_R}) {
            f.prompter.Answer({MsgResult::Cancel});
            const size_t asked = f.prompter.Questions().size();
            QTest::keyClick(grid, key);
            QVERIFY2(f.prompter.Questions().size() == asked + 1, qPrintable(QKeySequence(key).toString()));
            QCOMPARE(QString::fromStdString(f.prompter.Questions().back().title), QString("Release Project Member"));
        }
        const size_t asked = f.prompter.Questions().size();
        QTest::keyClick(grid, row == 0 ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(grid->currentRow() != row);
        QCOMPARE(f.prompter.Questions().size(), asked);
    }
};

QTEST_MAIN(tst_navigationKeys)
#include "tst_navigationKeys.moc"
