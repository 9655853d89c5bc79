#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include "interaction/CurrentWeek.h"
#include "interaction/RecognitionChoice.h"
#include "interaction/ui/GridCellLists.h"
#include "interaction/ui/WeekScheduleGrid.h"
#include "interaction/ui/frmIndividualConferences.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "interaction/ui/frmTeamMeetingAgenda.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Common.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Registry.h"
#include "shell/SessionFile.h"
#include "tests/interaction/WeekFixture.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/GridClicks.h"
#include "tests/support/XKeys.h"
#include "workforce/IndividualReward.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/TeamReward.h"
#include "workforce/WeeklyRecognition.h"

using namespace qm;
using test::ClickCell;
using test::WeekFixture;
using test::WhenDialogShows;

namespace {

const char* const kDana = "Dana O'Neil";
const char* const kAnalysis = "Structured Analysis   (M, T)";
const char* const kWorkshop = "Project Process Workshop   (Th)";

QPushButton* Button(QWidget& window, const char* name) { return window.findChild<QPushButton*>(name); }

// Picks the item from the open list's drop-down and leaves the cell with Enter, which writes
// the item into the grid.
void Choose(GridCellLists& lists, int col, const QString& item) {
    QComboBox* list = lists.List(col);
    QVERIFY2(lists.IsOpen(col), qPrintable(item));
    const int entry = list->findText(item);
    QVERIFY2(entry >= 0, qPrintable(item));
    const int row = lists.Grid()->CurrentRow();
    test::PickFromDropDown(list, entry);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(lists.Grid()->Text(row, col), item);
}

// Clicks the cell at `row`, `col`, which opens its list, and chooses the item there.
void Pick(GridCellLists& lists, int row, int col, const QString& item) {
    QVERIFY2(lists.Grid()->isVisible(), "the grid's tab is not shown");
    ClickCell(lists.Grid(), row, col);
    Choose(lists, col, item);
}

QList<QStringList> Rows(const GridCellLists& lists) {
    QList<QStringList> rows;
    for (const auto& row : lists.FilledRows()) rows.append(QStringList(row.begin(), row.end()));
    return rows;
}

// The fixture project with Raj Patel on it beside Dana O'Neil, and the windows opened on it.
struct Editors {
    Editors() { f.Staff("Raj Patel", {"3"}); }

    frmTeamInteraction& OpenWindow(int tab) {
        auto window = std::make_unique<frmTeamInteraction>();
        window->SetProject(f.project);
        window->show();
        window->GetTabControl()->setCurrentIndex(tab);
        frmTeamInteraction& shown = *window;
        dialog = std::move(window);
        return shown;
    }

    QList<QStringList> Conferences(int day) {
        QList<QStringList> rows;
        for (const auto& c : *f.CurrentMeetings().GetConferences(day))
            rows.append({QString::fromStdString(c->ResourceName()), QString::fromStdString(c->TopicStr()),
                            QString::fromStdString(c->DurationStr()), QString::fromStdString(c->FeedbackStr())});
        return rows;
    }

    test::RunFixture f;
    std::unique_ptr<QDialog> dialog;
};

// One of the four editable grids, opened on the editors' project: its lists, its OK button, and
// what the model holds of it, row by row.
struct EditedGrid {
    GridCellLists* lists;
    QPushButton* ok;
    std::function<QList<QStringList>()> stored;
};

struct GridCase {
    const char* name;
    int rows;
    QStringList newRow;
    std::function<EditedGrid(Editors&)> open;
};

QList<QStringList> StoredTraining(Editors& e) {
    QList<QStringList> rows;
    for (const auto& worker : *e.f.project->Resources())
        for (const auto& entry : worker->Training())
            rows.append({QString::fromStdString(worker->Name()),
                         QString::fromStdString(CourseText(*e.f.project->Training()->Item(entry->Value())))});
    return rows;
}

QList<QStringList> StoredRewards(Editors& e) {
    QList<QStringList> rows;
    for (const auto& reward : CurrentRecognition(*e.f.project)->IndividualRewards())
        rows.append({QString::fromStdString(reward->WorkerName()),
                     QString::fromStdString(IndividualRewardLabels()[static_cast<size_t>(reward->Kind() - 1)])});
    return rows;
}

const GridCase kGridCases[] = {
    {"training", 16, {kDana, kAnalysis},
     [](Editors& e) {
         frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::TrainingTab);
         return EditedGrid{window.TrainingLists(), Button(window, "OKButton"), [&e] { return StoredTraining(e); }};
     }},
    {"recognition", 16, {kDana, "$1000 cash"},
     [](Editors& e) {
         frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::RecognitionTab);
         return EditedGrid{window.RecognitionLists(), Button(window, "OKButton"), [&e] { return StoredRewards(e); }};
     }},
    {"agenda", 8, {"Requirements", "1 hour", "None"},
     [](Editors& e) {
         auto agenda = std::make_unique<frmTeamMeetingAgenda>();
         agenda->SetDay(1);
         agenda->SetTeamMeeting(e.f.CurrentMeetings().GetTeamMeeting(1));
         agenda->show();
         EditedGrid grid{agenda->Lists(), Button(*agenda, "OKButton"), [&e] {
                             QList<QStringList> rows;
                             for (const auto& item : *e.f.CurrentMeetings().GetTeamMeeting(1))
                                 rows.append({QString::fromStdString(item->TopicStr()),
                                              QString::fromStdString(item->DurationStr()),
                                              QString::fromStdString(item->FeedbackStr())});
                             return rows;
                         }};
         e.dialog = std::move(agenda);
         return grid;
     }},
    {"conferences", 8, {kDana, "Productivity", "1 hour", "Praise"},
     [](Editors& e) {
         auto conferences = std::make_unique<frmIndividualConferences>();
         conferences->SetDay(1);
         conferences->SetConferences(e.f.CurrentMeetings().GetConferences(1));
         conferences->SetProject(e.f.project);
         conferences->show();
         EditedGrid grid{conferences->Lists(), Button(*conferences, "OKButton"),
                         [&e] { return e.Conferences(1); }};
         e.dialog = std::move(conferences);
         return grid;
     }},
};

// Pixel places in the week grid: Tuesday's left edge (where its bar is) and middle, the 8 am
// line of the ruler.
constexpr int kTuesdayLeft = 25 + 123;
constexpr int kTuesdayX = kTuesdayLeft + 60;
constexpr int kEightAmY = 21;

// What has moved the week from 8 am on top: a scroll bar, Tuesday's cell, or the ruler's 8 am
// line off its pixel row; empty while nothing has.
QString MovedFromEight(WeekScheduleGrid* grid, const QRect& tuesday) {
    if (grid->verticalScrollBar()->value() != 0 || grid->horizontalScrollBar()->value() != 0)
        return QString("the scroll bars stand at %1, %2")
            .arg(grid->horizontalScrollBar()->value())
            .arg(grid->verticalScrollBar()->value());
    if (grid->CellPlace(1, 2) != tuesday) return "Tuesday's cell moved";
    const QImage shown = grid->grab().toImage();
    const QRgb line = QApplication::palette().color(QPalette::ToolTipText).rgb();
    if (shown.pixel(20, kEightAmY) != line || shown.pixel(20, kEightAmY + 1) == line)
        return "the ruler's 8 am line left its pixel row";
    return {};
}

// Ways besides a drag that move a table's cells: the wheel, a cell brought into view and the
// scroll bars themselves. (The keys move the current cell only, whose top stays in view: the
// day is taller than the grid.)
struct WeekMove {
    const char* name;
    std::function<void(WeekScheduleGrid&)> move;
};

const WeekMove kOtherMoves[] = {
    {"the wheel", [](WeekScheduleGrid& g) { test::WheelGrid(&g, 3); }},
    {"a cell brought into view",
     [](WeekScheduleGrid& g) { g.scrollToItem(g.Cell(1, 5), QAbstractItemView::PositionAtBottom); }},
    {"the scroll bars' values",
     [](WeekScheduleGrid& g) {
         g.verticalScrollBar()->setValue(96);
         g.horizontalScrollBar()->setValue(96);
     }},
    {"the scroll bars' steps",
     [](WeekScheduleGrid& g) {
         g.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
         g.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
     }},
};

// A full Wednesday, planned in the stored week before the window opens.
constexpr int kWednesday = 3;

// A one-hour conference to counsel: its topic line is wider than a day and takes two half hours.
std::shared_ptr<WorkerConference> Counsel(const std::string& worker) {
    auto conference = WeekFixture::Conference(worker);
    conference->SetFeedback(Variant("Counsel"));
    return conference;
}

// Names wider than a day in any font the grid may fall back to: each wraps onto a second half hour.
const char* const kLongNames[] = {"Ingrid Solberg-Kristiansen Haugland", "Priya Raman-Subramanian Iyer",
                                  "Tomasz Wierzba-Kowalczyk Zielinski",   "Oluwaseun Adebayo-Okonkwo Eze",
                                  "Francesca Bellini-Castellani Rossi",   "Sebastian Ortega-Villanueva Cruz",
                                  "Henrietta Vanderbilt-Montgomery Hale", "Konstantin Oberlander-Wittgenstein"};

// A conference whose two lines take one half hour each in any font.
std::shared_ptr<WorkerConference> ShortConference(const std::string& worker) {
    auto conference = WeekFixture::Conference(worker);
    conference->SetTopic(Variant("Quality"));
    conference->SetFeedback(Variant("Warn"));
    return conference;
}

struct FullDay {
    const char* name;
    std::function<void(Editors&)> plan;
    // Whether its lines run past the grid's bottom.
    bool overflows;
};

const FullDay kFullDays[] = {
    {"one long line",
     [](Editors& e) {
         e.f.CurrentMeetings().GetConferences(kWednesday)->Add(
             WeekFixture::Conference("Maximilian Montgomery Mortimer Mountbatten-Windsor of Kensington and Chelsea"));
     },
     false},
    {"one name longer than the day, without a blank",
     [](Editors& e) {
         e.f.CurrentMeetings().GetConferences(kWednesday)->Add(
             WeekFixture::Conference("Wolfeschlegelsteinhausenbergerdorff-Featherstonehaugh"));
     },
     false},
    {"eight one-hour conferences with long names",
     [](Editors& e) {
         for (const char* name : kLongNames) e.f.CurrentMeetings().GetConferences(kWednesday)->Add(Counsel(name));
     },
     true},
    {"a two-hour agenda and six conferences",
     [](Editors& e) {
         e.f.CurrentMeetings().GetTeamMeeting(kWednesday)->Add(WeekFixture::Item("2 hours"));
         for (int i = 0; i < 6; ++i) e.f.CurrentMeetings().GetConferences(kWednesday)->Add(Counsel(kLongNames[i]));
     },
     true},
    // Half hours: 3 for the agenda, 2 for each conference; the 8th conference's name would take the
    // last half hour above the line saying more follow, and its topic lie below it.
    {"a two-hour agenda and nine short conferences, the eighth cut after its name",
     [](Editors& e) {
         e.f.CurrentMeetings().GetTeamMeeting(kWednesday)->Add(WeekFixture::Item("2 hours"));
         for (const char* name : {"Ann", "Bo", "Cy", "Di", "Ed", "Fay", "Gil", "Hal", "Ivy"})
             e.f.CurrentMeetings().GetConferences(kWednesday)->Add(ShortConference(name));
     },
     true},
    {"a team meeting and a stakeholder meeting",
     [](Editors& e) {
         e.f.CurrentMeetings().GetTeamMeeting(kWednesday)->Add(WeekFixture::Item("1 hour"));
         auto meeting = std::make_shared<StakeholderInteraction>();
         meeting->SetInteraction(StakeholderInteraction::Meeting);
         meeting->SetWeekDay(kWednesday);
         CurrentStakeholderContacts(*e.f.project)->Add(meeting);
     },
     false},
};

// The lines with text of each agenda item and conference of the day, in the order they show.
std::vector<QStringList> DayEntries(WeeklyMeetings& week, int day) {
    std::vector<QStringList> entries;
    for (const auto& item : *week.GetTeamMeeting(day)) entries.push_back({QString::fromStdString(item->TopicStr())});
    for (const auto& conference : *week.GetConferences(day))
        entries.push_back({QString::fromStdString(conference->ResourceName()),
                           QString::fromStdString(conference->TopicStr() + ", " + conference->FeedbackStr())});
    return entries;
}

// The lines of the tool tip shown now, empty while none shows.
QStringList ToolTipLines() {
    if (!QToolTip::isVisible()) return {};
    QTextDocument tip;
    tip.setHtml(QToolTip::text());
    return tip.toPlainText().split('\n');
}

// Hides any tool tip at once (hiding fades it out).
void NoToolTip() {
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

}  // namespace

class tst_frmTeamInteraction : public QObject {
    Q_OBJECT

private slots:
    void captionTabsAndASingleWeekSuffix() {
        Editors e;
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        QStringList tabs;
        for (int i = 0; i < window.GetTabControl()->count(); ++i) tabs << window.GetTabControl()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Meetings", "Training", "Recognition"}));
        QCOMPARE(window.windowTitle(), QString("Team Interaction : Week 1"));
        e.f.project->SetCalendarTime(7);
        window.SetProject(e.f.project);
        QCOMPARE(window.windowTitle(), QString("Team Interaction : Week 2"));
        QCOMPARE(window.TrainingLists()->List(0)->count(), 2);  // the workers on the project
        QCOMPARE(window.TeamTrainingList()->item(0)->text(), QString(kWorkshop));
        QCOMPARE(window.GetClassNumber(kWorkshop), int16_t(2));
        QCOMPARE(window.GetClassNumber(kAnalysis), int16_t(1));
        QCOMPARE(window.GetClassNumber("Cooking"), int16_t(-1));
    }

    // What is chosen in a cell's list and stored by Enter stays stored by OK whatever key or click
    // then reaches the cell. Backspace is left out of the key column, where it removes the row;
    // the fixture offers one individual course, so the training grid is tried on its key column.
    void whatWasChosenIsStoredWhateverKeyFollowsEnter_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("second");  // a key, or 0 for a click on the cell
        for (int grid = 0; grid < int(std::size(kGridCases)); ++grid)
            for (int col : {0, 1})
                for (const int second : {int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_Backspace), 0, int(Qt::Key_Tab)}) {
                    if ((second == Qt::Key_Backspace && col == 0) || (grid == 0 && col == 1)) continue;
                    QTest::addRow("%s, column %d, %s", kGridCases[grid].name, col,
                                  second ? qPrintable(QKeySequence(second).toString()) : "click")
                        << grid << col << second;
                }
    }
    void whatWasChosenIsStoredWhateverKeyFollowsEnter() {
        QFETCH(int, grid);
        QFETCH(int, col);
        QFETCH(int, second);
        const GridCase& c = kGridCases[grid];
        Editors e;
        EditedGrid g = c.open(e);
        g.ok->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.ok->window()));
        g.lists->Fill({std::vector<QString>(c.newRow.begin(), c.newRow.end())});
        ClickCell(g.lists->Grid(), 1, col);
        QComboBox* list = g.lists->List(col);
        QVERIFY(g.lists->IsOpen(col));
        list->setCurrentIndex((list->findText(g.lists->Grid()->Text(1, col)) + 1) % list->count());
        const QString chosen = list->currentText();
        QVERIFY(chosen != g.lists->Grid()->Text(1, col));
        test::XKeyClick(list, Qt::Key_Return);
        if (second) test::XKeyClickOnFocus(*g.ok->window(), Qt::Key(second));
        else ClickCell(g.lists->Grid(), 1, col);
        g.ok->click();
        QVERIFY(!g.stored().isEmpty());
        QCOMPARE(g.stored().front()[col], chosen);
    }

    void theFourGridsEditAlike() {
        for (const GridCase& c : kGridCases) {
            Editors e;
            // A row started below the others moves up; its list, still open at OK, is stored
            // with the row's defaults.
            EditedGrid g = c.open(e);
            TextGridWidget* grid = g.lists->Grid();
            QComboBox* key = g.lists->List(0);
            ClickCell(grid, 5, 1);
            QVERIFY2(!g.lists->IsOpen(1), c.name);
            ClickCell(grid, 5, 0);
            QVERIFY2(g.lists->IsOpen(0) && key->currentIndex() == -1, c.name);
            test::PickFromDropDown(key, key->findText(c.newRow[0]));
            g.ok->click();
            QCOMPARE(g.stored(), QList<QStringList>{c.newRow});

            g = c.open(e);
            grid = g.lists->Grid();
            key = g.lists->List(0);
            QCOMPARE(Rows(*g.lists), QList<QStringList>{c.newRow});
            // Any key opens the key list on the cell's value; leaving it keeps the row.
            g.lists->Close();
            grid->SetCurrentCell(1, 0);
            QTest::keyClick(grid, Qt::Key_X);
            QVERIFY2(g.lists->IsOpen(0), c.name);
            QCOMPARE(key->currentText(), c.newRow[0]);
            ClickCell(grid, 2, 1);
            QCOMPARE(Rows(*g.lists), QList<QStringList>{c.newRow});
            // So do another column's list and an empty row's key list, left without a pick.
            ClickCell(grid, 1, 1);
            ClickCell(grid, 3, 0);
            QVERIFY2(g.lists->IsOpen(0) && key->currentIndex() == -1, c.name);
            QTest::keyClick(key, Qt::Key_Return);
            QCOMPARE(Rows(*g.lists), QList<QStringList>{c.newRow});

            // Every row can be filled, and no more: Down moves on and a key opens the list.
            ClickCell(grid, 2, 0);
            for (int row = 2; row <= c.rows; ++row) {
                if (row > 2) {
                    QTest::keyClick(grid, Qt::Key_Down);
                    QTest::keyClick(grid, Qt::Key_Space);
                }
                Choose(*g.lists, 0, key->itemText((row - 1) % key->count()));
            }
            QCOMPARE(grid->rowCount(), c.rows);
            QCOMPARE(static_cast<int>(g.lists->FilledRows().size()), c.rows);
            // Backspace removes a row in the key list only; the rows below move up.
            QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
            ClickCell(grid, 2, 1);
            QTest::keyClick(g.lists->List(1), Qt::Key_Backspace);
            QCOMPARE(static_cast<int>(g.lists->FilledRows().size()), c.rows);
            const QString third = grid->Text(3, 0);
            QVERIFY2(third != grid->Text(2, 0), c.name);
            ClickCell(grid, 2, 0);
            QTest::keyClick(key, Qt::Key_Backspace);
            QCOMPARE(static_cast<int>(g.lists->FilledRows().size()), c.rows - 1);
            QCOMPARE(grid->Text(2, 0), third);
            QVERIFY2(!g.lists->AnyOpen(), c.name);
        }
    }

    // The learner's way: each list opened from its arrow takes a click on an entry, leaving the
    // cell keeps it and OK stores it; the keys that close a list keep the current cell.
    void theListsTakeTheMouseAndTheKeysKeepTheCell() {
        for (const GridCase& c : kGridCases) {
            Editors e;
            EditedGrid g = c.open(e);
            TextGridWidget* grid = g.lists->Grid();
            QWidget* window = grid->window();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            const int columns = static_cast<int>(c.newRow.size());
            QStringList chosen;
            for (int col = 0; col < columns; ++col) {
                const QString what = QString("%1, column %2").arg(c.name).arg(col);
                ClickCell(grid, 1, col);
                QComboBox* list = g.lists->List(col);
                QVERIFY2(list->isVisible() && list->count() > 0, qPrintable(what));
                const int entry = (list->currentIndex() + 1) % list->count();
                chosen << list->itemText(entry);
                test::PickFromDropDown(list, entry);
                QVERIFY2(list->isVisible() && list->currentIndex() == entry, qPrintable(what));
                ClickCell(grid, 6, 1);  // an empty row opens nothing
                QVERIFY2(!g.lists->AnyOpen(), qPrintable(what));
                QCOMPARE(grid->Text(1, col), chosen.back());
            }
            g.ok->click();
            QCOMPARE(g.stored().value(0).mid(0, columns), chosen);

            g = c.open(e);
            grid = g.lists->Grid();
            window = grid->window();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // The key column last: Backspace there removes the row.
            for (int col = columns - 1; col >= 0; --col)
                for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete}) {
                    const QString what = QString("%1, column %2, key %3").arg(c.name).arg(col).arg(key, 0, 16);
                    ClickCell(grid, 1, col);
                    QVERIFY2(g.lists->IsOpen(col) && g.lists->List(col)->hasFocus(), qPrintable(what));
                    QTest::keyClick(g.lists->List(col), key);
                    QVERIFY2(grid->CurrentRow() == 1 && grid->CurrentCol() == col, qPrintable(what));
                    g.lists->Close();
                }
        }
    }

    void aRefusedOkStoresNothingAndCancelLeavesTheStoredWeek() {
        Editors e;
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        // A Monday conference with Dana O'Neil, in the window's copy of the week.
        WhenDialogShows([](QDialog& schedule) {
            WhenDialogShows([](QDialog& conferences) {
                Pick(*static_cast<frmIndividualConferences&>(conferences).Lists(), 1, 0, kDana);
                Button(conferences, "OKButton")->click();
            });
            schedule.findChild<QRadioButton*>("rbFor1")->click();
            Button(schedule, "OKButton")->click();
        });
        ClickCell(window.MeetingGrid(), 1, 1);
        QCOMPARE(window.WorkingMeetings().GetConferences(1)->Count(), 1);
        QVERIFY(window.MeetingGrid()->Text(1, 1).startsWith("  Dana O'Neil\r\n  Productivity, Praise\r\n"));

        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::TrainingTab);
        Pick(*window.TrainingLists(), 1, 0, kDana);
        window.TeamTrainingList()->item(0)->setSelected(true);
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::RecognitionTab);
        window.TeamRecognition(7)->click();
        Pick(*window.RecognitionLists(), 1, 0, kDana);
        Button(window, "OKButton")->click();
        const auto& question = e.f.prompter.Questions().back();
        QCOMPARE(QString::fromStdString(question.title), QString("Training"));
        QCOMPARE(QString::fromStdString(question.text),
                 QString("Dana O'Neil is unable to attend the course 'Structured Analysis' due to an indivdual conference "
                         "schedule conflict."));
        QVERIFY(question.icon == MsgIcon::Exclamation && question.buttons == MsgButtons::OK);
        QVERIFY(window.isVisible());
        auto unchanged = [&] {
            QCOMPARE(CurrentRecognition(*e.f.project)->TeamReward()->Kind(), 0);
            QCOMPARE(CurrentRecognition(*e.f.project)->IndividualRewards().Count(), 0);
            QVERIFY(StoredTraining(e).isEmpty());
            QCOMPARE(e.f.CurrentMeetings().GetConferences(1)->Count(), 0);
        };
        unchanged();
        Button(window, "CancelButton")->click();
        QVERIFY(!window.isVisible());
        unchanged();
    }

    void aPassingOkStoresAllThreeAndTheRecognitionOfTheLastOk() {
        Editors e;
        // A stored reward of kind 0 is not shown and is gone after OK.
        auto kindless = std::make_shared<IndividualReward>();
        kindless->SetWorkerName(kDana);
        CurrentRecognition(*e.f.project)->IndividualRewards().Add(kindless);
        CurrentRecognition(*e.f.project)->TeamReward()->SetKind(3);

        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::RecognitionTab);
        QVERIFY(window.TeamRecognition(3)->isChecked());
        QVERIFY(window.RecognitionLists()->FilledRows().empty());
        window.TeamRecognition(7)->click();
        Pick(*window.RecognitionLists(), 1, 0, "Raj Patel");
        Pick(*window.RecognitionLists(), 1, 1, "$100 cash");
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::TrainingTab);
        Pick(*window.TrainingLists(), 1, 0, kDana);
        window.TeamTrainingList()->item(0)->setSelected(true);
        Button(window, "OKButton")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(CurrentRecognition(*e.f.project)->TeamReward()->Kind(), 7);
        QCOMPARE(StoredRewards(e), (QList<QStringList>{{"Raj Patel", "$100 cash"}}));
        QCOMPARE(StoredTraining(e), (QList<QStringList>{{kDana, kAnalysis}, {kDana, kWorkshop}, {"Raj Patel", kWorkshop}}));

        // The next opening shows what is stored; "None" stores kind 0.
        frmTeamInteraction& again = e.OpenWindow(frmTeamInteraction::RecognitionTab);
        QVERIFY(again.TeamRecognition(7)->isChecked());
        QVERIFY(again.TeamTrainingList()->item(0)->isSelected());
        QCOMPARE(Rows(*again.TrainingLists()), (QList<QStringList>{{kDana, kAnalysis}}));
        again.TeamRecognition(0)->click();
        ClickCell(again.RecognitionLists()->Grid(), 1, 0);
        QTest::keyClick(again.RecognitionLists()->List(0), Qt::Key_Delete);
        Button(again, "OKButton")->click();
        QCOMPARE(CurrentRecognition(*e.f.project)->TeamReward()->Kind(), 0);
        QVERIFY(StoredRewards(e).isEmpty());
    }

    void theTrainingListOpensOnEveryTabChangeAndTakesTheFocusOnItsTab() {
        Editors e;
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        GridCellLists& training = *window.TrainingLists();
        QVERIFY(!training.IsOpen(0));
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::RecognitionTab);
        QVERIFY(training.IsOpen(0));
        QVERIFY(QApplication::focusWidget() != training.List(0));
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::TrainingTab);
        QCOMPARE(QApplication::focusWidget(), training.List(0));
        // A course list open on the tab is stored when the tab changes.
        Pick(training, 1, 0, kDana);
        ClickCell(training.Grid(), 1, 1);
        test::PickFromDropDown(training.List(1), training.List(1)->findText(kAnalysis));
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::MeetingsTab);
        QCOMPARE(training.Grid()->Text(1, 1), QString(kAnalysis));
        QVERIFY(training.IsOpen(0));
    }

    // A conference line too long for its day wraps under its own start: its indent holds.
    void aWrappedConferenceLineKeepsItsIndent() {
        Editors e;
        e.f.CurrentMeetings().GetConferences(1)->Add(WeekFixture::Conference("Maximilian Montgomery Mortimer Mountbatten"));
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        const QImage shown = window.MeetingGrid()->grab().toImage();
        // Where each line of text in Monday's cell starts: its leftmost dark pixel past the bar.
        QList<int> starts;
        int start = -1;
        for (int y = 19; y < shown.height(); ++y) {
            int first = -1;
            for (int x = 25 + 3; x < 25 + 122 && first < 0; ++x)
                if (qGray(shown.pixel(x, y)) < 100) first = x;
            if (first >= 0) start = start < 0 ? first : std::min(start, first);
            else if (start >= 0) {
                starts << start;
                start = -1;
            }
        }
        // The name over two lines or more, then the topic and feedback.
        QVERIFY2(starts.size() >= 3, qPrintable(QString::number(starts.size())));
        for (int line : starts) QVERIFY2(std::abs(line - starts.front()) <= 1, qPrintable(QString::number(line)));
    }

    void daysOfferTheHoursLeftAndShowTheirBars() {
        Editors e;
        // Tuesday: two stored stakeholder meetings and 2 hours of conferences leave 2 hours;
        // a visit on Tuesday takes nothing from it.
        auto& stakeholders = *CurrentStakeholderContacts(*e.f.project);
        for (int32_t kind : {1, 1, 3}) {
            auto contact = std::make_shared<StakeholderInteraction>();
            contact->SetInteraction(kind);
            contact->SetWeekDay(2);
            contact->SetResourceName("Raj Patel");
            stakeholders.Add(contact);
        }
        e.f.CurrentMeetings().GetConferences(2)->Add(WeekFixture::Conference("Raj Patel", "2 hours"));
        // Monday and Wednesday: 1.5 hours of team meeting and 2 of conferences.
        for (int day : {1, 3}) {
            e.f.CurrentMeetings().GetTeamMeeting(day)->Add(WeekFixture::Item("1.5 hours"));
            e.f.CurrentMeetings().GetConferences(day)->Add(WeekFixture::Conference(kDana, "2 hours"));
        }
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        WeekScheduleGrid* grid = window.MeetingGrid();

        const QImage shown = grid->grab().toImage();
        const QRgb caption = QApplication::palette().color(QPalette::Highlight).rgb();
        const QRgb scrollBar = QApplication::palette().color(QPalette::Mid).rgb();
        auto at = [&](int x, int y) { return shown.pixel(x, y); };
        auto dayAt = [&](int day, int y) { return at(25 + 123 * (day - 1) + 1, y); };
        for (int day : {1, 3}) {
            for (int x = 25 + 123 * (day - 1); x < 25 + 123 * (day - 1) + 3; ++x) {
                QCOMPARE(at(x, 19), caption);
                QCOMPARE(at(x, 68), caption);
                QCOMPARE(at(x, 69), scrollBar);
                QCOMPARE(at(x, 132), scrollBar);
            }
            QVERIFY(dayAt(day, 18) != caption);
            QVERIFY(dayAt(day, 133) != scrollBar);
            QVERIFY(at(25 + 123 * (day - 1) + 3, 40) != caption);
        }
        // Tuesday's conferences alone start at the top of the day; Thursday has no bar.
        QCOMPARE(dayAt(2, 21), scrollBar);
        QCOMPARE(dayAt(2, 84), scrollBar);
        QVERIFY(dayAt(2, 20) != scrollBar && dayAt(2, 20) != caption);
        QVERIFY(dayAt(2, 85) != scrollBar);
        for (int y : {19, 40, 69, 100}) QVERIFY(dayAt(4, y) != caption && dayAt(4, y) != scrollBar);

        // The ruler opens nothing.
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        ClickCell(grid, 1, 0);
        QCoreApplication::processEvents();
        QVERIFY(!opened);

        // 2 hours fit Tuesday; half an hour more is refused under "Team Meeting".
        auto agendaOf = [&](const char* duration, bool refused) {
            WhenDialogShows([=, &e](QDialog& schedule) {
                WhenDialogShows([=, &e](QDialog& dialog) {
                    auto& agenda = static_cast<frmTeamMeetingAgenda&>(dialog);
                    QCOMPARE(agenda.windowTitle(), QString("Meeting Agenda : Tuesday"));
                    Pick(*agenda.Lists(), 1, 0, "Cost");
                    Pick(*agenda.Lists(), 1, 1, duration);
                    const size_t asked = e.f.prompter.Questions().size();
                    Button(agenda, "OKButton")->click();
                    QCOMPARE(e.f.prompter.Questions().size(), asked + (refused ? 1 : 0));
                    if (refused) {
                        QCOMPARE(QString::fromStdString(e.f.prompter.Questions().back().title), QString("Team Meeting"));
                        Button(agenda, "CancelButton")->click();
                    }
                });
                QCOMPARE(schedule.windowTitle(), QString("Edit Schedule : Tuesday"));
                Button(schedule, "OKButton")->click();
            });
            ClickCell(grid, 1, 2);
        };
        agendaOf("2.5 hours", true);
        QCOMPARE(window.WorkingMeetings().GetTeamMeeting(2)->Count(), 0);
        agendaOf("2 hours", false);
        QCOMPARE(window.WorkingMeetings().GetTeamMeeting(2)->Duration(), 2.0);
        QVERIFY(grid->Text(1, 2).startsWith("  Cost\r\n\r\n\r\n  Raj Patel\r\n"));

        // The schedule choice's close box is Cancel: no agenda opens.
        WhenDialogShows([](QDialog& schedule) { schedule.close(); });
        ClickCell(grid, 1, 4);
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());

        // Cancel of the window leaves the stored week.
        Button(window, "CancelButton")->click();
        QCOMPARE(e.f.CurrentMeetings().GetTeamMeeting(2)->Count(), 0);
    }

    // A drag in the week, wherever it goes, leaves 8 am at the top: each row's path is in the
    // grid's pixels, pressed at its first point, moved through the others, released at its last.
    void aDragLeavesTheWeekAtEightAm_data() {
        QTest::addColumn<QList<QPoint>>("path");
        const int x = kTuesdayX;
        QTest::newRow("within Tuesday to just below 5p") << QList<QPoint>{{x, 60}, {x, 150}, {x, 250}, {x, 300}, {x, 315}};
        QTest::newRow("to the bottom edge") << QList<QPoint>{{x, 60}, {x, 200}, {x, 300}, {x, 325}};
        QTest::newRow("past the bottom") << QList<QPoint>{{x, 60}, {x, 200}, {x, 325}, {x, 340}, {x, 500}};
        QTest::newRow("across to Friday past the bottom right corner")
            << QList<QPoint>{{x, 60}, {400, 200}, {630, 300}, {630, 320}, {700, 400}};
        QTest::newRow("upward past the top") << QList<QPoint>{{x, 315}, {x, 300}, {x, 150}, {x, 30}, {x, 19}, {x, 5}, {x, -40}};
        QTest::newRow("past the bottom and back past the top")
            << QList<QPoint>{{x, 60}, {x, 320}, {x, 400}, {x, 150}, {x, 10}, {x, -40}};
    }

    void aDragLeavesTheWeekAtEightAm() {
        QFETCH(QList<QPoint>, path);
        Editors e;
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        WeekScheduleGrid* grid = window.MeetingGrid();
        QWidget* body = grid->viewport();
        const QRect tuesday = grid->CellPlace(1, 2);
        QString moved = MovedFromEight(grid, tuesday);
        QVERIFY2(moved.isEmpty(), qPrintable(moved + ", before the drag"));
        // The mouse moves the cursor as it goes; the view's edge scrolling reads it on its timer.
        auto to = [&](QPoint at) {
            QCursor::setPos(grid->mapToGlobal(at));
            return body->mapFrom(grid, at);
        };
        QTest::mousePress(body, Qt::LeftButton, {}, to(path.front()));
        for (const QPoint& at : path) {
            QTest::mouseMove(body, to(at));
            QTest::qWait(100);
            moved = MovedFromEight(grid, tuesday);
            QVERIFY2(moved.isEmpty(), qPrintable(moved + QString(", at %1, %2").arg(at.x()).arg(at.y())));
        }
        QTest::qWait(300);
        moved = MovedFromEight(grid, tuesday);
        QVERIFY2(moved.isEmpty(), qPrintable(moved + ", held at the end"));
        // Let go on the day it started in, the drag is a click on the day: its schedule choice
        // opens and is cancelled.
        const bool click = grid->indexAt(to(path.back())) == grid->indexAt(to(path.front()));
        if (click) WhenDialogShows([](QDialog& schedule) { Button(schedule, "CancelButton")->click(); });
        QTest::mouseRelease(body, Qt::LeftButton, {}, to(path.back()));
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());
        moved = MovedFromEight(grid, tuesday);
        QVERIFY2(moved.isEmpty(), qPrintable(moved + ", after the drag"));

        // An hour's meeting added on Tuesday shows its bar and, beside it, its topic in the first
        // half hour.
        WhenDialogShows([](QDialog& schedule) {
            WhenDialogShows([](QDialog& dialog) {
                auto& agenda = static_cast<frmTeamMeetingAgenda&>(dialog);
                Pick(*agenda.Lists(), 1, 0, "Cost");
                Pick(*agenda.Lists(), 1, 1, "1 hour");
                Button(agenda, "OKButton")->click();
            });
            Button(schedule, "OKButton")->click();
        });
        ClickCell(grid, 1, 2);
        QVERIFY(grid->Text(1, 2).startsWith("  Cost\r\n"));
        moved = MovedFromEight(grid, tuesday);
        QVERIFY2(moved.isEmpty(), qPrintable(moved + ", after the meeting was added"));
        const QImage shown = grid->grab().toImage();
        const QRgb caption = QApplication::palette().color(QPalette::Highlight).rgb();
        QCOMPARE(shown.pixel(kTuesdayLeft, 19), caption);
        QCOMPARE(shown.pixel(kTuesdayLeft, 52), caption);
        QVERIFY(shown.pixel(kTuesdayLeft, 53) != caption);
        bool text = false;
        for (int y = kEightAmY + 1; y < kEightAmY + 16; ++y)
            for (int x = kTuesdayLeft + 6; x < kTuesdayX; ++x) text = text || qGray(shown.pixel(x, y)) < 100;
        QVERIFY2(text, "no text in Tuesday's first half hour");
    }

    // Nor does anything else move the week: not the wheel, a cell brought into view or the scroll
    // bars.
    void nothingElseMovesTheWeek_data() {
        QTest::addColumn<int>("way");
        for (int way = 0; way < int(std::size(kOtherMoves)); ++way) QTest::newRow(kOtherMoves[way].name) << way;
    }

    void nothingElseMovesTheWeek() {
        QFETCH(int, way);
        Editors e;
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        WeekScheduleGrid* grid = window.MeetingGrid();
        const QRect tuesday = grid->CellPlace(1, 2);
        kOtherMoves[way].move(*grid);
        QCoreApplication::processEvents();
        const QString moved = MovedFromEight(grid, tuesday);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // Every line a day holds can be read in the grid: in its cell, or, when the lines run past the
    // grid's bottom, in the tool tip that a hover and the keys show, the cell's last line saying
    // how many more follow. The window is opened over main windows of the screen sizes learners use.
    void everyLineOfADayCanBeRead_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QSize>("mainWindow");
        for (const QSize size : {QSize(1024, 768), QSize(1366, 768)})
            for (int day = 0; day < int(std::size(kFullDays)); ++day)
                QTest::addRow("%s, %dx%d", kFullDays[day].name, size.width(), size.height()) << day << size;
    }

    void everyLineOfADayCanBeRead() {
        QFETCH(int, day);
        QFETCH(QSize, mainWindow);
        const FullDay& plan = kFullDays[day];
        Editors e;
        plan.plan(e);
        QWidget main;
        main.resize(mainWindow);
        main.show();
        frmTeamInteraction window(&main);
        window.SetProject(e.f.project);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        NoToolTip();
        WeekScheduleGrid* grid = window.MeetingGrid();
        QStringList all;
        for (const QString& line : grid->Text(1, kWednesday).split("\r\n"))
            if (!line.trimmed().isEmpty()) all << line.trimmed();
        QVERIFY(!all.isEmpty());

        // What the cell shows lies in the grid's body, each line whole.
        const WeekScheduleGrid::DayLines lines = grid->ShownLines(kWednesday);
        const QRect body = grid->viewport()->rect();
        const QFontMetrics metrics(grid->font());
        QStringList shown;
        for (const WeekScheduleGrid::DayLine& line : lines.shown) {
            QVERIFY2(body.contains(line.place), qPrintable(line.words + " lies past the grid's edge"));
            const QRect needed = metrics.boundingRect(QRect(0, 0, line.place.width(), 0), line.flags, line.words);
            QVERIFY2(needed.width() <= line.place.width() && needed.height() <= line.place.height(),
                     qPrintable(line.words + " is cut"));
            shown << line.words.trimmed();
        }
        QCOMPARE(lines.hidden > 0, plan.overflows);
        QCOMPARE(shown, all.mid(0, shown.size()));
        // Each agenda item and conference shows whole or not at all, and the count is of those
        // not shown, as the learner reads them: not of their lines.
        const std::vector<QStringList> entries = DayEntries(e.f.CurrentMeetings(), kWednesday);
        // The tip: one line to each item and conference, a name with its topic.
        QStringList tip;
        for (const QStringList& entry : entries) tip << entry.join(": ");
        if (!entries.empty()) {
            size_t whole = 0;
            QStringList wholeLines;
            while (whole < entries.size() && wholeLines.size() + entries[whole].size() <= shown.size())
                wholeLines << entries[whole++];
            QCOMPARE(shown, wholeLines);
            QCOMPARE(lines.hidden, int(entries.size() - whole));
        }
        const QPoint inCell = lines.hidden > 0 ? lines.more.place.center() : lines.shown.front().place.center();
        QHelpEvent hover(QEvent::ToolTip, inCell, grid->viewport()->mapToGlobal(inCell));
        QApplication::sendEvent(grid->viewport(), &hover);
        if (lines.hidden == 0) {
            // All in view: no tip repeats them.
            QCOMPARE(ToolTipLines(), QStringList());
        } else {
            QVERIFY2(body.contains(lines.more.place), "the line saying more follow lies past the grid's bottom");
            QCOMPARE(lines.more.words, QString("\u2026and %1 more").arg(lines.hidden));
            QCOMPARE(ToolTipLines(), tip);
        }

        // The keys: Tab into the week stands on Monday, the arrows move to Wednesday, whose lines
        // show whole in the tip, as they do when Tab comes back to it; Return opens the day.
        NoToolTip();
        QTabBar* tabs = window.GetTabControl()->tabBar();
        tabs->setFocus();
        QTest::keyClick(tabs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->CurrentCol(), 1);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->CurrentCol(), kWednesday);
        QCOMPARE(ToolTipLines(), lines.hidden > 0 ? tip : QStringList());
        // Tab back into the week lands on the day the keys left, and shows its tip as they do.
        tabs->setFocus();
        NoToolTip();
        QTest::keyClick(tabs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->CurrentCol(), kWednesday);
        if (lines.hidden > 0) QTRY_COMPARE(ToolTipLines(), tip);
        else QTRY_COMPARE(ToolTipLines(), QStringList());
        QString opened;
        WhenDialogShows([&opened](QDialog& schedule) {
            opened = schedule.windowTitle();
            schedule.reject();
        });
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(opened, QString("Edit Schedule : Wednesday"));
    }

    // A double click on a day opens the day's schedule choice at its first click; the second click
    // lands wherever the choice opened and presses none of its buttons. The clicks go through the
    // window system's way, where a window under a modal dialog takes no click; every day is
    // clicked at its left edge, middle and right edge on every hour's line.
    void aDoubleClickOnADayPressesNoButtonOfItsDialog() {
        Editors e;
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWindow* team = window.windowHandle();
        WeekScheduleGrid* grid = window.MeetingGrid();
        // Double-click time long enough that no slow run lets the second click come after it.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(5000);
        const auto platformTime = qScopeGuard([] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1); });
        QStringList faults;
        for (int day = 1; day <= 5; ++day)
            for (int hour = 0; hour <= 9; ++hour)
                for (const int x : {25 + 123 * (day - 1), 25 + 123 * (day - 1) + 61, 25 + 123 * day - 1}) {
                    const QPoint global = grid->mapToGlobal(QPoint(x, kEightAmY + 32 * hour));
                    const int clock = 8 + hour;
                    const QString where = QString("%1 at %2%3, x %4")
                                              .arg(QString::fromStdString(DayToStr(day)))
                                              .arg(clock > 12 ? clock - 12 : clock)
                                              .arg(clock < 12 ? "a" : "p")
                                              .arg(x);
                    QString fault = "nothing opened";
                    QTest::mousePress(team, Qt::LeftButton, {}, team->mapFromGlobal(global));
                    // The day opens at the release.
                    QTimer::singleShot(0, [&] {
                        QPointer<QDialog> schedule = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        if (!schedule) return;
                        fault = schedule->windowTitle() == "Edit Schedule : " + QString::fromStdString(DayToStr(day))
                                    ? QString()
                                    : "opened " + schedule->windowTitle();
                        int presses = 0;
                        for (QAbstractButton* button : schedule->findChildren<QAbstractButton*>())
                            QObject::connect(button, &QAbstractButton::pressed, button, [&presses] { ++presses; });
                        // A dialog that a pressed OK opens is closed again.
                        QTimer::singleShot(0, [&] {
                            QWidget* modal = QApplication::activeModalWidget();
                            if (modal && modal != schedule) modal->close();
                        });
                        // The window system gives the click to the window on top where it lands; on
                        // the dialog's frame it presses no button.
                        QWindow* target = schedule->geometry().contains(global)        ? schedule->windowHandle()
                                          : schedule->frameGeometry().contains(global) ? nullptr
                                                                                        : team;
                        if (target) {
                            QTest::mousePress(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
                            QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
                        }
                        if (presses > 0) fault += "a button was pressed";
                        if (!schedule || !schedule->isVisible()) fault += " the dialog closed";
                        else schedule->reject();
                    });
                    QTest::mouseRelease(team, Qt::LeftButton, {}, team->mapFromGlobal(global));
                    QTRY_VERIFY(!QApplication::activeModalWidget());
                    if (!fault.isEmpty()) faults << where + ": " + fault;
                }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Once the double-click time is over, the dialog's buttons take clicks again.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(50);
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* schedule = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QTest::qWait(100);
            QAbstractButton* cancel = Button(*schedule, "CancelButton");
            QTest::mouseClick(schedule->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(schedule, cancel->rect().center()));
            chosen = !schedule->isVisible();
            if (!chosen) schedule->reject();
        });
        ClickCell(grid, 1, 4);
        QVERIFY(chosen);
    }

    void conferencesSeeTheTrainingTabBeforeItsOk() {
        Editors e;
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::TrainingTab);
        Pick(*window.TrainingLists(), 1, 0, kDana);  // Structured Analysis, Monday and Tuesday
        auto conferOn = [&](int day) {
            const size_t asked = e.f.prompter.Questions().size();
            WhenDialogShows([](QDialog& schedule) {
                WhenDialogShows([](QDialog& conferences) {
                    Pick(*static_cast<frmIndividualConferences&>(conferences).Lists(), 1, 0, kDana);
                    Button(conferences, "OKButton")->click();
                    if (conferences.isVisible()) Button(conferences, "CancelButton")->click();
                });
                schedule.findChild<QRadioButton*>("rbFor1")->click();
                Button(schedule, "OKButton")->click();
            });
            ClickCell(window.MeetingGrid(), 1, day);
            return e.f.prompter.Questions().size() > asked ? QString::fromStdString(e.f.prompter.Questions().back().text)
                                                           : QString();
        };
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::MeetingsTab);
        QCOMPARE(conferOn(1), QString("Dana O'Neil is not available to conference on Monday due to a training schedule "
                                      "conflict.\r\n\r\nPlease reschedule the conference to another day in the week."));
        QCOMPARE(e.f.prompter.Questions().back().title, std::string());
        // The stored visit is named before the training.
        auto visit = std::make_shared<StakeholderInteraction>();
        visit->SetInteraction(StakeholderInteraction::Visit);
        visit->SetWeekDay(2);
        visit->SetResourceName(kDana);
        CurrentStakeholderContacts(*e.f.project)->Add(visit);
        QVERIFY(conferOn(2).contains("because of a scheduled stakeholder visit"));
        // Without the course the Monday conference is taken; the team's Thursday course then
        // refuses any Thursday conference.
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::TrainingTab);
        ClickCell(window.TrainingLists()->Grid(), 1, 0);
        QTest::keyClick(window.TrainingLists()->List(0), Qt::Key_Backspace);
        window.TeamTrainingList()->item(0)->setSelected(true);
        window.GetTabControl()->setCurrentIndex(frmTeamInteraction::MeetingsTab);
        QCOMPARE(conferOn(1), QString());
        QCOMPARE(window.WorkingMeetings().GetConferences(1)->Count(), 1);
        QVERIFY(conferOn(4).startsWith("Dana O'Neil is not available to conference on Thursday due to a training"));
    }

    void okAfterTheWeekMovedOnStoresNothingAndShowsTheNewWeek() {
        Editors e;
        frmTeamInteraction* window = OpenTeamInteraction(nullptr, e.f.project);
        QPointer<frmTeamInteraction> guard(window);
        window->TeamRecognition(7)->click();
        e.f.project->RunWeek();
        Button(*window, "OKButton")->click();
        QCOMPARE(QString::fromStdString(e.f.prompter.Questions().back().text),
                 QString("The week has moved on while this window was open, so nothing was stored. The window now shows "
                         "the coming week."));
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Team Interaction : Week 2"));
        QVERIFY(window->TeamRecognition(0)->isChecked());
        for (const auto& week : *e.f.project->RecognitionHistory()) QCOMPARE(week->TeamReward()->Kind(), 0);
        window->close();
        QTRY_VERIFY(guard.isNull());
    }

    // Two windows on the same week: the second OK would put back what the first one stored. It
    // stores nothing, says so and shows what is stored.
    void okAfterAnotherWindowStoredStoresNothingAndShowsWhatIsStored() {
        Editors e;
        QPointer<frmTeamInteraction> first = OpenTeamInteraction(nullptr, e.f.project);
        QPointer<frmTeamInteraction> second = OpenTeamInteraction(nullptr, e.f.project);
        first->TeamRecognition(7)->click();
        second->TeamTrainingList()->item(0)->setSelected(true);
        Button(*first, "OKButton")->click();
        QCOMPARE(CurrentRecognition(*e.f.project)->TeamReward()->Kind(), 7);
        Button(*second, "OKButton")->click();
        QVERIFY(second && second->isVisible());
        QCOMPARE(QString::fromStdString(e.f.prompter.Questions().back().text),
                 QString("This week's team interaction was stored from another window while this one was open, so "
                         "nothing was stored. The window now shows what is stored."));
        QCOMPARE(CurrentRecognition(*e.f.project)->TeamReward()->Kind(), 7);
        QVERIFY(StoredTraining(e).isEmpty());
        QVERIFY(second->TeamRecognition(7)->isChecked());
        second->TeamTrainingList()->item(0)->setSelected(true);
        Button(*second, "OKButton")->click();
        QTRY_VERIFY(second.isNull());
        QCOMPARE(CurrentRecognition(*e.f.project)->TeamReward()->Kind(), 7);
        QVERIFY(!StoredTraining(e).isEmpty());
    }

    void badStoredChoicesAreLeftOutAndNothingBreaks() {
        Editors e;
        auto foreign = std::make_shared<IntObject>();
        foreign->SetValue(42);
        e.f.WorkerNamed(kDana).Training().Add(foreign);
        auto unknown = std::make_shared<IndividualReward>();
        unknown->SetWorkerName(kDana);
        unknown->SetKind(12);
        CurrentRecognition(*e.f.project)->IndividualRewards().Add(unknown);
        CurrentRecognition(*e.f.project)->TeamReward()->SetKind(9);
        frmTeamInteraction& window = e.OpenWindow(frmTeamInteraction::MeetingsTab);
        QVERIFY(window.TrainingLists()->FilledRows().empty());
        QVERIFY(window.RecognitionLists()->FilledRows().empty());
        for (int kind = 0; kind < 8; ++kind) QVERIFY(!window.TeamRecognition(kind)->isChecked());
        Button(window, "OKButton")->click();
        QVERIFY(!window.isVisible());
        QVERIFY(StoredTraining(e).isEmpty());
        QCOMPARE(CurrentRecognition(*e.f.project)->TeamReward()->Kind(), 0);

        // A session without a scenario has nothing to plan: a clear message, no window.
        frmTeamInteraction empty;
        std::string description;
        try {
            empty.SetProject(std::make_shared<Project>());
        } catch (const RuntimeError& error) {
            description = error.Description();
        }
        QCOMPARE(QString::fromStdString(description),
                 QString("No scenario is loaded, so there is no team to meet, train or recognise."));
    }

    // With no course for single workers in the catalogue, a row gets a worker and no course: OK
    // refuses it and stores nothing. A session file that holds such a row all the same (class -1)
    // still runs its week, in the program and in the headless driver, leaving the row out.
    void aRowWithoutACourseIsRefusedAndAStoredOneLeftOutOfTheWeek() {
        test::AppTestSession session;
        test::UseFixtureWith("team-courses-only", "UPDATE Training SET RequiresTeam = 1;\n");
        frmApp app;
        test::StartApp(app);
        app.Settings()->SetRandomize(false);
        Project& project = *app.Project();
        QCOMPARE(project.Training()->TeamTrainingStartId(), int16_t{1});
        bool refused = false;
        // The key the refusal names, pressed in the row's closed Resource cell, removes the row.
        QList<QStringList> rowsAfterTheKey{{"no key pressed"}};
        WhenDialogShows([&](QDialog& dialog) {
            auto& window = static_cast<frmTeamInteraction&>(dialog);
            window.GetTabControl()->setCurrentIndex(frmTeamInteraction::TrainingTab);
            Pick(*window.TrainingLists(), 1, 0, kDana);
            QCOMPARE(Rows(*window.TrainingLists()), (QList<QStringList>{{kDana, ""}}));
            Button(window, "OKButton")->click();
            refused = window.isVisible();
            const QString keyNamed = QRegularExpression("remove the row with (\\w+) in its Resource cell")
                                         .match(QString::fromStdString(session.prompter.Questions().back().text))
                                         .captured(1);
            if (!keyNamed.isEmpty()) {
                TextGridWidget* grid = window.TrainingLists()->Grid();
                grid->SetCurrentCell(1, 0);
                grid->setFocus();
                test::XKeyClickOnFocus(window, Qt::Key(QKeySequence::fromString(keyNamed)[0].key()));
                rowsAfterTheKey = Rows(*window.TrainingLists());
            }
            Button(window, "CancelButton")->click();
        });
        app.Menus().Button("Team Interaction")->trigger();
        QVERIFY(refused);
        QCOMPARE(rowsAfterTheKey, QList<QStringList>{});
        const auto& refusal = session.prompter.Questions().back();
        QCOMPARE(QString::fromStdString(refusal.title), QString("Training"));
        QCOMPARE(QString::fromStdString(refusal.text),
                 QString("Dana O'Neil's training row has no course. Choose a course for it, or remove the row with "
                         "Backspace in its Resource cell."));
        QCOMPARE(project.Resources()->Item(kDana)->Training().Count(), 0);

        // Such a row, stored in the session as a session file may hold it.
        project.Resources()->Item(kDana)->Training().Add(std::make_shared<IntObject>(int16_t{-1}));
        app.Menus().mnuSaveItem->trigger();
        const QString saved = app.SessionFolder() + "/Week 1.qlf";
        const QString leftOut =
            "Dana O'Neil's scheduled training names no course of the catalogue (class -1): it is left out this week.";
        const QString week = test::RunOneWeek(app).text;
        QVERIFY2(week.contains(leftOut), qPrintable(week));
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 2"));
        for (const auto& question : session.prompter.Questions()) QVERIFY(question.title != "Quillmarsh Error");

        const QString status = app.SessionFolder() + "/simrun.txt";
        QProcess run;
        run.start(QCoreApplication::applicationDirPath() + "/qm-simrun",
                  {"--db", QString::fromStdString(GetAppRegKeyValue("Database", "")), "--open", saved, "--weeks", "1",
                   "--randomize", "off", "--status", status});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        QFile text(status);
        QVERIFY(text.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(text.readAll()).contains(leftOut));
    }

    void theWeekRunsWhatOkStored() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        app.Settings()->SetRandomize(false);
        Project& project = *app.Project();
        project.Resources()->Item("Raj Patel")->SetStatus(Worker::OnProject);
        for (const char* name : {kDana, "Raj Patel"}) test::RunFixture::AlwaysPresent(*project.Resources()->Item(name));
        WhenDialogShows([](QDialog& dialog) {
            auto& window = static_cast<frmTeamInteraction&>(dialog);
            // A recurring Monday meeting and a Wednesday conference.
            WhenDialogShows([](QDialog& schedule) {
                WhenDialogShows([](QDialog& agenda) {
                    Pick(*static_cast<frmTeamMeetingAgenda&>(agenda).Lists(), 1, 0, "Schedule");
                    static_cast<frmTeamMeetingAgenda&>(agenda).Recurring()->setChecked(true);
                    Button(agenda, "OKButton")->click();
                });
                Button(schedule, "OKButton")->click();
            });
            ClickCell(window.MeetingGrid(), 1, 1);
            WhenDialogShows([](QDialog& schedule) {
                WhenDialogShows([](QDialog& conferences) {
                    Pick(*static_cast<frmIndividualConferences&>(conferences).Lists(), 1, 0, kDana);
                    Button(conferences, "OKButton")->click();
                });
                schedule.findChild<QRadioButton*>("rbFor1")->click();
                Button(schedule, "OKButton")->click();
            });
            ClickCell(window.MeetingGrid(), 1, 3);
            window.GetTabControl()->setCurrentIndex(frmTeamInteraction::TrainingTab);
            Pick(*window.TrainingLists(), 1, 0, kDana);
            window.TeamTrainingList()->item(0)->setSelected(true);
            window.GetTabControl()->setCurrentIndex(frmTeamInteraction::RecognitionTab);
            window.TeamRecognition(7)->click();
            Pick(*window.RecognitionLists(), 1, 0, kDana);
            Pick(*window.RecognitionLists(), 1, 1, "$100 cash");
            Button(window, "OKButton")->click();
        });
        app.Menus().Button("Team Interaction")->trigger();
        QCOMPARE(project.Resources()->Item(kDana)->Training().Count(), 2);

        app.Menus().mnuSaveItem->trigger();
        const QString saved = app.SessionFolder() + "/Week 1.qlf";
        const QStringList expected{"Team meeting held on Monday",
                                   "Agenda items covered were schedule",
                                   "Dana O'Neil attended individual conference for productivity",
                                   "Dana O'Neil attended training on Monday for structured analysis",
                                   "Raj Patel attended training on Thursday for project process workshop",
                                   "The team was rewarded with a pizza lunch.",
                                   "Dana O'Neil was rewarded a $100 cash bonus."};
        WBS_DataEntry& training = *project.WBS()->FindDataEntry(WBS_DataEntry::Training, "");
        const double spentBefore = training.SpentBudget();
        const QString week = test::RunOneWeek(app).text;
        for (const QString& line : expected) QVERIFY2(week.contains(line), qPrintable(line + "\n" + week));
        // Each course is charged once: the team's course once for the whole team.
        QCOMPARE(training.SpentBudget() - spentBefore, 800.0 + 1200.0);
        // Only the recurring meeting comes back the next week.
        const WeeklyMeetings& next = *CurrentMeetings(project);
        QCOMPARE(next.GetTeamMeeting(1)->Count(), 1);
        QCOMPARE(next.GetConferences(3)->Count(), 0);
        QCOMPARE(CurrentRecognition(project)->TeamReward()->Kind(), 0);

        // The saved session holds the choices, and the headless driver runs the same week.
        auto read = ReadSessionFile(saved.toStdString());
        QVERIFY(read);
        QCOMPARE(CurrentMeetings(*read->project)->GetConferences(3)->Count(), 1);
        QVERIFY(CurrentMeetings(*read->project)->GetTeamMeeting(1)->Recurring());
        QCOMPARE(CurrentRecognition(*read->project)->IndividualRewards().Count(), 1);
        QCOMPARE(read->project->Resources()->Item("Raj Patel")->Training().Count(), 1);
        const QString simrun = QCoreApplication::applicationDirPath() + "/qm-simrun";
        const QString status = app.SessionFolder() + "/simrun.txt";
        QProcess run;
        run.start(simrun, {"--db", QString::fromStdString(GetAppRegKeyValue("Database", "")), "--open", saved, "--weeks",
                           "1", "--randomize", "off", "--status", status});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        QFile text(status);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString history = QString::fromUtf8(text.readAll());
        for (const QString& line : expected) QVERIFY2(history.contains(line), qPrintable(line));
    }
};

QTEST_MAIN(tst_frmTeamInteraction)
#include "tst_frmTeamInteraction.moc"
