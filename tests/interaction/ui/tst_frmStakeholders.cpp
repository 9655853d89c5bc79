/*
 * Qt Test suite that drives frmStakeholders, the weekly stakeholder contact window, with mouse
 * clicks and drop-down picks against a RunFixture project. Helpers find controls by object name,
 * seed contacts into the last week of the project's stakeholder history, and read that week back.
 * The window loads this week in SetProject and replaces it on OK. Refusals come back as questions
 * recorded by the fixture's prompter, and the window stays open after one. The last test opens the
 * window from the main application window and runs a week over what was stored.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "interaction/StakeholderInteractions.h"
#include "interaction/ui/frmStakeholders.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/GridClicks.h"
#include "workforce/AgendaItem.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/WeeklyStkhldrInteractions.h"

using namespace qm;

namespace {

using Kind = StakeholderInteraction::Kind;

// These look up controls by object name anywhere under the window.
QCheckBox* Box(QWidget& w, const char* name) { return w.findChild<QCheckBox*>(name); }
QComboBox* List(QWidget& w, const char* name) { return w.findChild<QComboBox*>(name); }
QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }

// Presses the left button with no modifier keys, 8 pixels in from the left edge and halfway down.
void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2)); }

// Brings the list's tab page forward, opens its drop-down and clicks the entry with this text.
void Pick(QComboBox* list, const QString& entry) {
    // If the entry is missing, QVERIFY2 fails the test and returns from Pick only. The calling
    // test keeps running, but it is already failed.
    const int index = list->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    auto* tabs = list->window()->findChild<QTabWidget*>("tabStakeholders");
    // A list on a page that is not in front is not visible and cannot be picked from. The list's
    // parent is taken to be its tab page, which is brought forward first.
    tabs->setCurrentWidget(list->parentWidget());
    QVERIFY2(list->isVisible(), qPrintable(list->objectName()));
    test::PickFromDropDown(list, index);
    // Confirms that the pick changed the selection, not just opened the list.
    QCOMPARE(list->currentText(), entry);
}

// History items are numbered from 1, so Item(Count()) is the last week, the one the window edits.
std::shared_ptr<WeeklyStkhldrInteractions> CurrentWeek(Project& project) {
    auto history = project.StakeholderHistory();
    return history->Item(history->Count());
}

// Appends a contact to the current week as if it had been stored before the window opens. The
// worker and course default to none.
std::shared_ptr<StakeholderInteraction> Stored(Project& project, int32_t stakeholder, int32_t kind, int32_t day,
                                               const std::string& worker = "", int16_t course = 0) {
    auto contact = std::make_shared<StakeholderInteraction>();
    contact->SetStakeholder(stakeholder);
    contact->SetInteraction(kind);
    contact->SetWeekDay(day);
    contact->SetResourceName(worker);
    contact->SetCourseNum(course);
    CurrentWeek(project)->Add(contact);
    return contact;
}

// The fourteen day, worker and course lists. The first test expects each one hidden and not
// editable when nothing is ticked.
const char* const kDetailLists[] = {"cmbCustMeetingDay", "cmbCustVisitDay",   "cmbCustVisitResource", "cmbCustCourse",
                                    "cmbMgmtMeetingDay", "cmbSponMeetingDay", "cmbSubcMeetingDay",    "cmbSubcVisitDay",
                                    "cmbSubcVisitResource", "cmbSubcCourse",  "cmbUserMeetingDay",    "cmbUserVisitDay",
                                    "cmbUserVisitResource", "cmbUserSurveyResource"};

}  // namespace

class tst_frmStakeholders : public QObject {
    Q_OBJECT

private slots:
    // A fresh project opens on week 1 at the Customer tab, with every box cleared and every label
    // and detail list hidden.
    void aNewWeekOpensClearedOnTheCustomerTab() {
        test::RunFixture f;
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Stakeholder Relations : Week 1"));
        auto* tabs = window.findChild<QTabWidget*>("tabStakeholders");
        QCOMPARE(tabs->currentIndex(), 0);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"Customer", "Executive Management", "Sponsor", "Subcontractors", "Users"}));
        const QList<QCheckBox*> boxes = window.findChildren<QCheckBox*>();
        // Sixteen boxes, the same number of contacts the all-ticked test stores.
        QCOMPARE(boxes.size(), 16);
        for (QCheckBox* box : boxes) QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        for (QLabel* label : window.findChildren<QLabel*>()) QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
        for (const char* name : kDetailLists) {
            QVERIFY2(List(window, name)->isHidden(), name);
            QVERIFY(!List(window, name)->isEditable());
        }
        QStringList courses;
        for (int i = 0; i < List(window, "cmbCustCourse")->count(); ++i) courses << List(window, "cmbCustCourse")->itemText(i);
        // The course list holds four courses in this order.
        QCOMPARE(courses, QStringList({"Defining the Product", "Scope Change Control",
                                       "The Ruridovo Product Development Process",
                                       "Product Verification and Validation"}));
    }

    // Dana and Raj are staffed so the visit's worker list has two names to choose from.
    void tickingAVisitShowsDefaultsAndTickingAgainKeepsTheChoice() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {});
        f.Staff("Raj Patel", {});
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        QCheckBox* visit = Box(window, "chkCustVisit");
        QComboBox* day = List(window, "cmbCustVisitDay");
        QComboBox* worker = List(window, "cmbCustVisitResource");
        Click(visit);
        QVERIFY(visit->isChecked());
        QVERIFY(day->isVisible() && worker->isVisible());
        QVERIFY(window.findChild<QLabel*>("lblCustVisitResource")->isVisible());
        // A newly ticked visit defaults to Monday and to the first worker by name.
        QCOMPARE(day->currentText(), QString("Monday"));
        QCOMPARE(worker->currentText(), QString("Dana O'Neil"));  // the pool is in order of name
        Pick(day, "Thursday");
        Pick(worker, "Raj Patel");
        Click(visit);
        // Unticking hides the lists and their labels.
        QVERIFY(day->isHidden() && worker->isHidden());
        QVERIFY(window.findChild<QLabel*>("lblCustVisitDay")->isHidden());
        Click(visit);
        // Ticking again shows the earlier picks, Thursday and Raj, not the defaults.
        QCOMPARE(day->currentText(), QString("Thursday"));
        QCOMPARE(worker->currentText(), QString("Raj Patel"));
    }

    // Seeds a Wednesday customer meeting, a second customer meeting on Monday, and stakeholder 4's
    // education record for course 2.
    void aStoredMeetingOpensTickedAndOKStoresAnEqualRecord() {
        test::RunFixture f;
        Stored(*f.project, 1, Kind::Meeting, 3);
        Stored(*f.project, 1, Kind::Meeting, 1);  // only the first of a kind is shown and kept
        Stored(*f.project, 4, Kind::Education, 1, "", 2);
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        QVERIFY(Box(window, "chkCustMeeting")->isChecked());
        // Day 3 is shown as Wednesday, the first stored meeting of that kind.
        QCOMPARE(List(window, "cmbCustMeetingDay")->currentText(), QString("Wednesday"));
        QCOMPARE(List(window, "cmbSubcCourse")->currentText(), QString("The Ruridovo Product Development Process"));
        Click(Button(window, "OKButton"));
        QVERIFY(!window.isVisible());
        const auto week = CurrentWeek(*f.project);
        // Two records, not three: the Monday meeting that was never shown is dropped when OK
        // replaces the week.
        QCOMPARE(week->Count(), 2);
        QCOMPARE(week->Item(1)->Stakeholder(), 1);
        QCOMPARE(week->Item(1)->Interaction(), int32_t(Kind::Meeting));
        QCOMPARE(week->Item(1)->WeekDay(), 3);
        QCOMPARE(week->Item(2)->Interaction(), int32_t(Kind::Education));
        QCOMPARE(week->Item(2)->CourseNum(), int16_t(2));
    }

    // Two staffed workers give the visit and survey lists a default worker.
    void everythingTickedStoresSixteenContactsInOrder() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {});
        f.Staff("Raj Patel", {});
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        // Visits on three days, so no worker visits twice in a day.
        auto* tabs = window.findChild<QTabWidget*>("tabStakeholders");
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
            // Each box's page is brought forward before its click, since a box on a page that is
            // not in front is not visible.
            tabs->setCurrentWidget(box->parentWidget());
            Click(box);
        }
        // Every day list defaults to Monday. These picks move the subcontractors' visit, the
        // users' visit and the users' meeting off Monday.
        Pick(List(window, "cmbSubcVisitDay"), "Tuesday");
        Pick(List(window, "cmbUserVisitDay"), "Friday");
        Pick(List(window, "cmbUserMeetingDay"), "Thursday");
        Click(Button(window, "OKButton"));
        // No question was raised, so OK accepted the week.
        QVERIFY(f.prompter.Questions().empty());
        const auto week = CurrentWeek(*f.project);
        QCOMPARE(week->Count(), 16);
        QList<QPair<int, int>> order;
        for (const auto& contact : *week) {
            order << qMakePair(contact->Stakeholder(), contact->Interaction());
            // Contacts other than meetings and visits are stored with weekday 1.
            if (contact->Interaction() != Kind::Meeting && contact->Interaction() != Kind::Visit)
                QCOMPARE(contact->WeekDay(), 1);
        }
        // The pairs are (stakeholder, kind). Stakeholders come out in tab order: 1, 5, 2, 4, 3 for
        // Customer, Executive Management, Sponsor, Subcontractors and Users.
        QCOMPARE(order, (QList<QPair<int, int>>{{1, 2}, {1, 1}, {1, 3}, {1, 4}, {5, 2}, {5, 1}, {2, 2}, {2, 1},
                                                 {4, 2}, {4, 1}, {4, 3}, {4, 4}, {3, 2}, {3, 1}, {3, 3}, {3, 5}}));
        // Item 11, pair (4, 3), is the only weekday-2 contact, so it is the subcontractors'
        // Tuesday visit. Item 14, pair (3, 1), is the users' Thursday meeting.
        QCOMPARE(week->Item(11)->WeekDay(), 2);
        QCOMPARE(week->Item(14)->WeekDay(), 4);
        // The last contact, the users' survey, takes the default worker, first by name.
        QCOMPARE(week->Item(16)->ResourceName(), std::string("Dana O'Neil"));
    }

    void cancelAndTheCloseBoxStoreNothingAndOKReplacesOnlyTheLastWeek() {
        test::RunFixture f;
        auto history = f.project->StakeholderHistory();
        // This status report goes into week 1, the only week at this point. The Add on the next
        // line then makes an empty week 2 current.
        Stored(*f.project, 2, Kind::StatusReport, 1);
        history->Add(std::make_shared<WeeklyStkhldrInteractions>());
        const auto first = history->Item(1);
        const auto second = history->Item(2);
        // Runs the same steps once closing with Cancel and once with the close box.
        for (const bool closeBox : {false, true}) {
            frmStakeholders window;
            window.SetProject(f.project);
            window.show();
            Click(Box(window, "chkCustStatusReport"));
            if (closeBox)
                window.close();
            else
                Click(Button(window, "CancelButton"));
            QVERIFY(!window.isVisible());
            QCOMPARE(history->Count(), 2);
            QCOMPARE(history->Item(2), second);
            // The tick made before closing never reached the stored week.
            QCOMPARE(second->Count(), 0);
        }
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        Click(Box(window, "chkCustStatusReport"));
        Click(Button(window, "OKButton"));
        QCOMPARE(history->Count(), 2);
        QCOMPARE(history->Item(1), first);
        QCOMPARE(first->Count(), 1);
        // OK puts a new week object in the last slot and leaves the earlier week's object and
        // contents untouched.
        QVERIFY(history->Item(2) != second);
        QCOMPARE(history->Item(2)->Count(), 1);
    }

    void theCaptionShowsTheRoundedWeekOnce() {
        test::RunFixture f;
        // Days 10 and 13 give different weeks, so the week number is rounded, not cut off.
        const QPair<int16_t, QString> cases[] = {{0, "Week 1"}, {10, "Week 3"}, {13, "Week 4"}};
        for (const auto& [day, week] : cases) {
            f.project->SetCalendarTime(day);
            frmStakeholders window;
            window.SetProject(f.project);
            // A second SetProject must not append the week to the caption again.
            window.SetProject(f.project);
            QCOMPARE(window.windowTitle(), "Stakeholder Relations : " + week);
        }
    }

    void onlyWorkersOnTheProjectAreOffered() {
        test::RunFixture f;
        // Everyone starts in the pool. Then Dana goes on vacation and Raj gets status 9.
        for (const auto& worker : *f.project->Resources()) worker->SetStatus(Worker::InPool);
        f.WorkerNamed("Dana O'Neil").SetStatus(Worker::OnVacation);
        f.WorkerNamed("Raj Patel").SetStatus(9);
        frmStakeholders window;
        window.SetProject(f.project);
        for (const char* name : {"cmbCustVisitResource", "cmbSubcVisitResource", "cmbUserVisitResource",
                                 "cmbUserSurveyResource"}) {
            // Only Raj is listed in each worker list. Workers who are in the pool or on vacation
            // are left out.
            QCOMPARE(List(window, name)->count(), 1);
            QCOMPARE(List(window, name)->itemText(0), QString("Raj Patel"));
        }
    }

    void aVisitorNoLongerOnTheProjectOpensWithoutAWorkerAndOKWaitsForOne() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {});
        // Seeds a Tuesday customer visit for a worker who is not on the project.
        Stored(*f.project, 1, Kind::Visit, 2, "Raj Patel");  // Raj is in the pool
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        QComboBox* worker = List(window, "cmbCustVisitResource");
        QVERIFY(Box(window, "chkCustVisit")->isChecked());
        QCOMPARE(List(window, "cmbCustVisitDay")->currentText(), QString("Tuesday"));
        // The stored worker is not in the list, so nothing is selected, and Dana is the only
        // entry.
        QCOMPARE(worker->currentIndex(), -1);
        QCOMPARE(worker->count(), 1);
        Click(Button(window, "OKButton"));
        // OK with no worker picked keeps the window open and asks once.
        QVERIFY(window.isVisible());
        QCOMPARE(f.prompter.Questions().size(), size_t(1));
        QCOMPARE(f.prompter.Questions()[0].title, std::string("Stakeholder Visit"));
        QCOMPARE(f.prompter.Questions()[0].text,
                 std::string("No resource on the project is selected for the Customer visit.\r\n\r\n"
                             "Please select a resource to send."));
        // The refused OK left the stored record unchanged.
        QCOMPARE(CurrentWeek(*f.project)->Item(1)->ResourceName(), std::string("Raj Patel"));
        Pick(worker, "Dana O'Neil");
        Click(Button(window, "OKButton"));
        QVERIFY(!window.isVisible());
        QCOMPARE(CurrentWeek(*f.project)->Item(1)->ResourceName(), std::string("Dana O'Neil"));
    }

    void aRefusedWeekKeepsTheWindowOpenAndStoresNothing() {
        test::RunFixture f;
        // Monday holds 3 h of team meeting: two stakeholder meetings fit, three do not.
        auto item = std::make_shared<AgendaItem>();
        item->SetDuration(5);
        f.CurrentMeetings().GetTeamMeeting(1)->Add(item);
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        auto* tabs = window.findChild<QTabWidget*>("tabStakeholders");
        // Each stakeholder meeting defaults to Monday, so all three fall on the day that already
        // holds the team meeting.
        for (const char* name : {"chkCustMeeting", "chkMgmtMeeting", "chkSponMeeting"}) {
            tabs->setCurrentWidget(Box(window, name)->parentWidget());
            Click(Box(window, name));
        }
        Click(Button(window, "OKButton"));
        QVERIFY(window.isVisible());
        // The refusal stores nothing, not even the meetings that would fit.
        QCOMPARE(CurrentWeek(*f.project)->Count(), 0);
        QCOMPARE(f.prompter.Questions().back().title, std::string("Stakeholder Meeting"));
        QVERIFY(f.prompter.Questions().back().icon == MsgIcon::Exclamation);
        QVERIFY(Box(window, "chkSponMeeting")->isChecked());
        Click(Box(window, "chkSponMeeting"));
        Click(Button(window, "OKButton"));
        QVERIFY(!window.isVisible());
        // With the sponsor's meeting unticked, OK stores the other two.
        QCOMPARE(CurrentWeek(*f.project)->Count(), 2);
    }

    void settingTheProjectAgainClearsUnsavedChoicesFirst() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {});
        f.Staff("Raj Patel", {});
        // Seeds a users' survey by Dana so that reloading has a stored choice to return to.
        Stored(*f.project, 3, Kind::Survey, 1, "Dana O'Neil");
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        Click(Box(window, "chkCustStatusReport"));
        Pick(List(window, "cmbUserSurveyResource"), "Raj Patel");
        Click(Box(window, "chkSubcVisit"));
        // Calling SetProject again reloads the stored week over the unsaved ticks and picks.
        window.SetProject(f.project);
        QVERIFY(!Box(window, "chkCustStatusReport")->isChecked());
        QVERIFY(!Box(window, "chkSubcVisit")->isChecked());
        QVERIFY(List(window, "cmbSubcVisitDay")->isHidden());
        // The subcontractors' day list is hidden again and has no selection.
        QCOMPARE(List(window, "cmbSubcVisitDay")->currentIndex(), -1);
        QCOMPARE(List(window, "cmbUserSurveyResource")->currentText(), QString("Dana O'Neil"));
        // Two entries, not four: reloading refills the worker list instead of adding to it.
        QCOMPARE(List(window, "cmbUserSurveyResource")->count(), 2);
    }

    void OKAfterTheWeekMovedOnStoresNothingAndShowsTheNewWeek() {
        test::RunFixture f;
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        Click(Box(window, "chkCustStatusReport"));
        // A week runs while the window stays open: the history gains the new week.
        f.project->SetCalendarTime(5);
        f.project->StakeholderHistory()->Add(std::make_shared<WeeklyStkhldrInteractions>());
        Click(Button(window, "OKButton"));
        QVERIFY(window.isVisible());
        QCOMPARE(f.project->StakeholderHistory()->Item(1)->Count(), 0);
        // Neither week receives the tick.
        QCOMPARE(f.project->StakeholderHistory()->Item(2)->Count(), 0);
        QCOMPARE(f.prompter.Questions().back().title, std::string("Stakeholder Relations"));
        QCOMPARE(f.prompter.Questions().back().text,
                 std::string("The project has moved on to another week since this window was opened, so nothing "
                             "was stored.\r\n\r\nThe window now shows week 2."));
        QCOMPARE(window.windowTitle(), QString("Stakeholder Relations : Week 2"));
        // The window reloaded week 2 cleared, so the old tick is gone.
        QVERIFY(!Box(window, "chkCustStatusReport")->isChecked());
        Click(Box(window, "chkCustMeeting"));
        Click(Button(window, "OKButton"));
        // Once reloaded, OK stores into the new week.
        QCOMPARE(f.project->StakeholderHistory()->Item(2)->Count(), 1);
    }

    // Two windows on the same week: the second OK would put back what the first one's OK
    // replaced. It stores nothing, says so and shows what is stored.
    void OKAfterAnotherWindowStoredStoresNothingAndShowsWhatIsStored() {
        test::RunFixture f;
        // Both windows load the same week before either stores.
        frmStakeholders first, second;
        first.SetProject(f.project);
        second.SetProject(f.project);
        first.show();
        second.show();
        Click(Box(first, "chkCustStatusReport"));
        Click(Box(second, "chkSponStatusReport"));
        Click(Button(first, "OKButton"));
        Click(Button(second, "OKButton"));
        QVERIFY(second.isVisible());
        QCOMPARE(CurrentWeek(*f.project)->Count(), 1);
        // Still one week in the history: the first OK replaced the week in place.
        QCOMPARE(f.project->StakeholderHistory()->Count(), 1);
        QCOMPARE(f.prompter.Questions().back().text,
                 std::string("This week's stakeholder contacts were stored from another window since this one was "
                             "opened, so nothing was stored.\r\n\r\nThe window now shows them."));
        // After the refusal, the second window shows what the first stored and drops its own
        // sponsor tick.
        QVERIFY(Box(second, "chkCustStatusReport")->isChecked());
        QVERIFY(!Box(second, "chkSponStatusReport")->isChecked());
        Click(Box(second, "chkSponStatusReport"));
        Click(Button(second, "OKButton"));
        // After reloading, the second window's OK succeeds and adds to what is stored.
        QCOMPARE(CurrentWeek(*f.project)->Count(), 2);
    }

    void enterAndEscapePressNeitherButtonAndCancelTakesTheFocusFirst() {
        test::RunFixture f;
        frmStakeholders window;
        window.SetProject(f.project);
        window.show();
        // Waits until the window is on screen so the key presses reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Click(Box(window, "chkCustStatusReport"));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // None of Return, Enter or Escape closes the window or stores anything.
            QTest::keyClick(&window, key);
            QVERIFY(window.isVisible());
        }
        QCOMPARE(CurrentWeek(*f.project)->Count(), 0);
        QVERIFY(!Button(window, "OKButton")->isDefault() && !Button(window, "CancelButton")->isDefault());
        // Cancel comes before OK in the tab order.
        QCOMPARE(Button(window, "CancelButton")->nextInFocusChain(), static_cast<QWidget*>(Button(window, "OKButton")));
        QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        const QRect place = Box(window, "chkCustVisit")->geometry();
        window.resize(window.size() + QSize(200, 120));
        // Enlarging the window leaves the controls where they were.
        QCOMPARE(Box(window, "chkCustVisit")->geometry(), place);
    }

    // The main window's Stakeholders button opens the window modally over it; the week then
    // runs what was stored there.
    void theMainWindowsButtonOpensItAndTheWeekRunsTheContacts() {
        // Starts the full application with its main window.
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        bool modalOverApp = false;
        // The timer fires inside the modal window's own event loop, because the trigger below does
        // not return until that window closes.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<frmStakeholders*>(QApplication::activeModalWidget());
            // If no modal window appeared, modalOverApp stays false and the check after the
            // trigger fails.
            if (!window) return;
            modalOverApp = window->parentWidget() == &app && window->isModal();
            Click(Box(*window, "chkCustMeeting"));
            Pick(List(*window, "cmbCustMeetingDay"), "Tuesday");
            Click(Box(*window, "chkSponStatusReport"));
            Click(Button(*window, "OKButton"));
        });
        // Returns once the OK inside the timer has closed the window.
        app.Menus().Button("Stakeholders")->trigger();
        QVERIFY(modalOverApp);
        QCOMPARE(CurrentWeek(*app.Project())->Count(), 2);
        // Runs one simulated week and captures the text it shows.
        const test::WeekShown shown = test::RunOneWeek(app);
        QVERIFY2(shown.text.contains("A meeting was held with the customer on Tuesday."), qPrintable(shown.text));
        QVERIFY(shown.text.contains("A project status report was sent to the project sponsor."));
        // After the week runs, the current week is a new, empty one.
        QCOMPARE(CurrentWeek(*app.Project())->Count(), 0);
    }
};

// Generates main() for this suite. The moc include supplies the meta-object code that private
// slots need.
QTEST_MAIN(tst_frmStakeholders)
#include "tst_frmStakeholders.moc"
