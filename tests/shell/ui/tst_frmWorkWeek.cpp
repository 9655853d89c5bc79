/*
 * Qt Test cases for the work-week dialog. Its caption comes from the project's calendar time, and
 * it opens centred on the screen. A history line holding a zero byte clears the history box. On
 * its first show, the dialog runs one week of a loaded project, keeping its buttons disabled and
 * refusing to close until the WeekDone signal. Each case builds its own dialog and project, and
 * the last one also sets and then clears the current project.
 */
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

#include "shell/ui/frmWorkWeek.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureScenarioScope.h"

using qm::frmWorkWeek;

class tst_frmWorkWeek : public QObject {
    Q_OBJECT

    static QString Text(frmWorkWeek& window) { return window.findChild<QTextEdit*>("txtHistory")->toPlainText(); }

private slots:
    // All three rows fit week = calendar / 5 + 1, so 12 gives 3.4 and 10 gives a whole 3 with no
    // decimals.
    void captionShowsTheWeekUnrounded_data() {
        QTest::addColumn<int>("calendar");
        QTest::addColumn<QString>("caption");
        QTest::newRow("week boundary") << 10 << "Work Week 3";
        QTest::newRow("project ended mid-week") << 12 << "Work Week 3.4";
        QTest::newRow("start") << 0 << "Work Week 1";
    }
    void captionShowsTheWeekUnrounded() {
        QFETCH(int, calendar);
        QFETCH(QString, caption);
        auto project = std::make_shared<qm::Project>();
        project->SetCalendarTime(static_cast<int16_t>(calendar));
        frmWorkWeek window;
        window.SetProject(project);
        QCOMPARE(window.windowTitle(), caption);
    }

    void itOpensInTheMiddleOfTheScreenNotOfItsOwner() {
        QWidget owner;
        owner.setGeometry(0, 0, 960, 680);
        owner.show();
        frmWorkWeek window(&owner);
        window.show();
        // The owner sits at the origin at 960 by 680, so centring on it would usually leave a
        // large offset. Two pixels of Manhattan distance allows for rounding.
        const QPoint offCentre = window.geometry().center() - window.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void aCodeZeroAnywhereEmptiesTheText() {
        frmWorkWeek window;
        window.PostToHistory("first");
        window.PostToHistory("second");
        QCOMPARE(Text(window), QString("first\nsecond\n"));
        // The length argument keeps the embedded zero byte. Building it from a plain char pointer
        // would stop at "mark".
        window.PostToHistory(std::string("mark\0ed", 7));
        QCOMPARE(Text(window), QString());
        window.PostToHistory("third");
        QCOMPARE(Text(window), QString("third\n"));
    }

    void theWeekRunsOnceAndTheWindowStaysOpenMeanwhile() {
        qm::test::FixtureScenarioScope scenario;
        auto project = std::make_shared<qm::Project>();
        qm::SetCurrentProject(project);
        project->Load();
        frmWorkWeek window;
        window.SetProject(project);
        // Starting at true means the check at the end fails if the callback never closed the
        // window during the run.
        bool closedDuringRun = true;
        bool buttonsDisabledDuringRun = false;
        const auto token = project->Events().Status.Connect([&](const std::string&) {
            // Acts only on the first status event seen while the project is running.
            if (!project->IsRunning() || buttonsDisabledDuringRun) return;
            buttonsDisabledDuringRun = !window.findChild<QPushButton*>("OKButton")->isEnabled() &&
                                       !window.findChild<QPushButton*>("btnPrint")->isEnabled();
            closedDuringRun = window.close();
            window.reject();
        });
        QSignalSpy done(&window, &frmWorkWeek::WeekDone);
        window.show();
        // Runs the event loop until WeekDone fires once, or the default timeout ends the wait.
        QTRY_COMPARE(done.count(), 1);
        // The lambda captures locals by reference, so it must be disconnected before they go out
        // of scope.
        project->Events().Status.Disconnect(token);
        QVERIFY(buttonsDisabledDuringRun);
        QVERIFY(!closedDuringRun);
        QVERIFY(window.isVisible());
        QCOMPARE(project->CalendarTime(), int16_t{5});
        QCOMPARE(window.findChild<QProgressBar*>("pbStatus")->value(), 100);
        QVERIFY(!Text(window).isEmpty());
        // A fixed dialog: the close box, no minimise or maximise button.
        QVERIFY(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window.windowFlags().testAnyFlags(Qt::WindowMinMaxButtonsHint));
        // Shown again, it does not run another week; after the run, closing works.
        window.hide();
        window.show();
        // Gives any queued run time to start, so an unchanged calendar time shows that no second
        // week ran.
        QTest::qWait(50);
        QCOMPARE(project->CalendarTime(), int16_t{5});
        QVERIFY(window.close());
        qm::SetCurrentProject(nullptr);
    }
};

QTEST_MAIN(tst_frmWorkWeek)
#include "tst_frmWorkWeek.moc"
