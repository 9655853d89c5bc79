/*
 * Tests the administrator dialogs one by one, outside the main window. Most tests build a
 * RunFixture and hand its settings, project and prompter to the dialog; the checks then read those
 * objects and the prompter's recorded questions. The tests cover password editing and digest
 * storage, login and its reactivation rules, the settings dialog, the layout of the dialogs, the
 * about box, resource selection, the Go To Week entry and the unattended run with its progress
 * bar. Controls are found by object name, so renaming a control in a dialog breaks the tests that
 * use it.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>

#include "runtime/Archive.h"
#include "runtime/Registry.h"
#include "shell/ui/AdminPassword.h"
#include "shell/ui/ProgramIdentity.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmEditPassword.h"
#include "shell/ui/frmGotoWeek.h"
#include "shell/ui/frmGotoWeekInput.h"
#include "shell/ui/frmLogin.h"
#include "shell/ui/frmSelectResource.h"
#include "shell/ui/frmSettings.h"
#include "tests/simulation/RunFixture.h"

using namespace qm;

class tst_adminDialogs : public QObject {
    Q_OBJECT

    template <typename T = QPushButton>
    static T* Child(QWidget& w, const char* name) {
        // Returns nullptr when no child of that type has the name; the tests use the result
        // directly.
        return w.findChild<T*>(name);
    }
    // A real mouse press and release at the widget's centre, so a disabled button ignores it,
    // unlike QAbstractButton::click().
    static void Click(QWidget& w, const char* name) { QTest::mouseClick(Child(w, name), Qt::LeftButton); }
    // Reads the whole file in binary so the raw bytes can be searched for a password or a digest.
    static std::string FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private slots:
    void passwordDialogChecksLengthAndConfirmationAndStoresOnlyADigest() {
        test::RunFixture f;
        struct Case {
            QString password, confirmation, refusal;
        };
        // Both a three-character password and an empty one fail the length rule; Orchid against
        // orchid fails confirmation, so the comparison is case-sensitive.
        const Case refused[] = {{"abc", "abc", "Password Length"}, {"", "", "Password Length"},
                                {"Orchid", "orchid", "Password Confirm"}};
        for (const Case& c : refused) {
            frmEditPassword dialog(*f.settings);
            dialog.show();
            Child<QLineEdit>(dialog, "txtNewPassword")->setText(c.password);
            Child<QLineEdit>(dialog, "txtConfirmPassword")->setText(c.confirmation);
            Click(dialog, "OKButton");
            // A refusal leaves the dialog open and stores nothing: the stored password stays
            // empty.
            QVERIFY(dialog.isVisible());
            QCOMPARE(QString::fromStdString(f.prompter.Questions().back().title), c.refusal);
            QCOMPARE(f.settings->Password(), std::string());
        }
        // Each refused case adds one question, so index 0 is the abc case and index 2 is the
        // mismatch case.
        QCOMPARE(QString::fromStdString(f.prompter.Questions()[0].text),
                 QString("Passwords must be between 4 and 16 characters in length."));
        QCOMPARE(QString::fromStdString(f.prompter.Questions()[2].text),
                 QString("The password values entered do not match.\r\nPlease re-enter and click ok."));

        frmEditPassword dialog(*f.settings);
        dialog.show();
        Child<QLineEdit>(dialog, "txtNewPassword")->setText("seventeen-chars-x");
        // The box itself holds at most 16 characters: the 17th character typed is dropped.
        QCOMPARE(Child<QLineEdit>(dialog, "txtNewPassword")->text(), QString("seventeen-chars-"));
        // Both ends of the 4-to-16 range are accepted: lily has 4 characters, sixteen-chars-xy has
        // 16.
        for (const QString& accepted : {QString("lily"), QString("sixteen-chars-xy")}) {
            frmEditPassword edit(*f.settings);
            edit.show();
            Child<QLineEdit>(edit, "txtNewPassword")->setText(accepted);
            Child<QLineEdit>(edit, "txtConfirmPassword")->setText(accepted);
            Click(edit, "OKButton");
            QVERIFY(!edit.isVisible());
            const std::string stored = f.settings->Password();
            // The stored value starts with the digest prefix, never contains the typed password,
            // and is also what the registry holds under PW.
            QVERIFY(stored.rfind("pbkdf2-sha256$", 0) == 0);
            QVERIFY(stored.find(accepted.toStdString()) == std::string::npos);
            QCOMPARE(GetAppRegKeyValue("PW", ""), stored);
            QVERIFY(PasswordMatches(stored, accepted.toStdString()));
            // Matching is case-sensitive: the uppercased password does not match the digest.
            QVERIFY(!PasswordMatches(stored, accepted.toUpper().toStdString()));
        }
        // Because two digests of one password differ, the tests check a password through
        // PasswordMatches and never by comparing digests.
        QVERIFY(DigestPassword("lily") != DigestPassword("lily"));  // salted

        // The session file's settings record holds the digest, not the password.
        const std::string path = test::TestTempDir() + "/settings.qlf";
        {
            // The settings are written to an archive file so their raw bytes can be searched; the
            // last password accepted was sixteen-chars-xy.
            Archive archive;
            QVERIFY(archive.OpenArchive(path, Archive::Mode::Write));
            archive.WriteObject(*f.settings);
            archive.CloseArchive();
        }
        const std::string bytes = FileBytes(path);
        QVERIFY(bytes.find("sixteen-chars-xy") == std::string::npos);
        QVERIFY(bytes.find(f.settings->Password()) != std::string::npos);
        // A new settings object takes the stored digest.
        QCOMPARE(AppSettings().Password(), f.settings->Password());
    }

    void loginAcceptsTheRightPasswordAndTreatsClosingAsFailure() {
        test::RunFixture f;
        frmLogin login(f.settings);
        login.show();
        Child<QLineEdit>(login, "txtPassword")->setText("Tulip");
        Click(login, "cmdOK");
        // Tulip with a capital T is refused: the dialog stays open and the failure is reported
        // through the prompter under the login title.
        QVERIFY(login.isVisible());
        QVERIFY(!login.LoginSucceeded());
        QCOMPARE(QString::fromStdString(f.prompter.Questions().back().text), QString("Invalid Password, please try again."));
        QCOMPARE(QString::fromStdString(f.prompter.Questions().back().title), QString("Administrator Login"));
        // The refused text is left selected, so the next typing replaces it.
        QCOMPARE(Child<QLineEdit>(login, "txtPassword")->selectedText(), QString("Tulip"));
        Child<QLineEdit>(login, "txtPassword")->setText("tulip");  // the built-in default
        Click(login, "cmdOK");
        QVERIFY(!login.isVisible());
        QVERIFY(login.LoginSucceeded());

        // Showing the dialog again clears the box.
        login.show();
        QCOMPARE(Child<QLineEdit>(login, "txtPassword")->text(), QString());
        login.close();  // the close box
        QVERIFY(!login.LoginSucceeded());

        // Once a digest is stored, the default password no longer logs in; only the stored one
        // does.
        f.settings->SetPassword(DigestPassword("orchid"));
        login.show();
        Child<QLineEdit>(login, "txtPassword")->setText("tulip");
        Click(login, "cmdOK");
        QVERIFY(!login.LoginSucceeded());
        Child<QLineEdit>(login, "txtPassword")->setText("orchid");
        Click(login, "cmdOK");
        QVERIFY(login.LoginSucceeded());
        login.show();
        // Cancel after an earlier success leaves LoginSucceeded false, so each showing starts as a
        // failure.
        Click(login, "cmdCancel");
        QVERIFY(!login.LoginSucceeded());
    }

    // Each activation starts a new password: what was typed before the learner went to another
    // window is gone when the learner comes back. The wrong password's own message is no visit
    // away: its closing leaves the refused text selected.
    void loginEmptiesThePasswordOnEachActivation() {
        test::RunFixture f;
        frmLogin login(f.settings);
        // Asks for activation and waits for the window system to grant it; the lambda returns
        // false on timeout.
        auto activate = [](QWidget& window) {
            window.activateWindow();
            return QTest::qWaitForWindowActive(&window);
        };
        login.show();
        QVERIFY(activate(login));
        auto* box = Child<QLineEdit>(login, "txtPassword");
        QTest::keyClicks(box, "tul");
        // A separate top-level window takes the activation, as switching to another program would.
        QWidget otherProgram;
        otherProgram.show();
        QVERIFY(activate(otherProgram));
        QVERIFY(activate(login));
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, "ip");
        // Only ip is left in the box, so the tul typed before switching away was cleared when the
        // login was activated again.
        QCOMPARE(box->text(), QString("ip"));
        Click(login, "cmdOK");
        // ip is wrong, so the dialog stays open and reports failure.
        QVERIFY(login.isVisible() && !login.LoginSucceeded());

        box->setText("Tulip");
        box->selectAll();
        // A dialog owned by the login takes the activation and gives it back, as the refusal
        // message does; that return must keep the text and its selection.
        QDialog message(&login);
        message.show();
        QVERIFY(activate(message));
        message.close();
        QVERIFY(activate(login));
        QCOMPARE(box->selectedText(), QString("Tulip"));
    }

    void settingsDialogWritesOnOKOnly() {
        test::RunFixture f;
        // The backup folder does not exist yet: ticking the box creates it.
        QTemporaryDir home;
        // The Documents folder under the temporary home does not exist, so ticking the backup box
        // must create it.
        const QString backup = home.filePath("Documents/backup.qlf");
        {
            // The first dialog is scoped so that it is destroyed before the checks; neither Cancel
            // nor its destruction may write the sliders or boxes back.
            frmSettings dialog(*f.settings, backup);
            // The dialog opens showing difficulty 5, autosave on and backup off.
            QCOMPARE(Child<QSlider>(dialog, "sldDifficulty")->value(), 5);
            QVERIFY(Child<QCheckBox>(dialog, "chkAutosave")->isChecked());
            QVERIFY(!Child<QCheckBox>(dialog, "chkBackup")->isChecked());
            Child<QSlider>(dialog, "sldDifficulty")->setValue(8);
            Child<QCheckBox>(dialog, "chkAutosave")->setChecked(false);
            dialog.show();
            Click(dialog, "CancelButton");
        }
        QCOMPARE(f.settings->Difficulty(), int16_t(5));
        QVERIFY(f.settings->Autosave());
        frmSettings dialog(*f.settings, backup);
        dialog.show();
        Child<QSlider>(dialog, "sldDifficulty")->setValue(8);
        // The click lands at (8, 8), over the check box's indicator, because a check box toggles
        // only when its indicator or text is hit.
        QTest::mouseClick(Child<QCheckBox>(dialog, "chkAutosave"), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(Child<QCheckBox>(dialog, "chkBackup"), Qt::LeftButton, {}, QPoint(8, 8));
        Click(dialog, "OKButton");
        QCOMPARE(f.settings->Difficulty(), int16_t(8));
        QVERIFY(!f.settings->Autosave());
        QVERIFY(f.settings->BackupToFloppy());
        // An empty question list means the folder was created and the backup place could be
        // written.
        QVERIFY(f.prompter.Questions().empty());  // the backup folder was created and could be written
    }

    // With the backup on, opening the settings checks the backup place before they show: its
    // folder is made again where it is missing.
    void settingsWithTheBackupOnCheckItsPlaceAsTheyOpen() {
        test::RunFixture f;
        QTemporaryDir home;
        const QString backup = home.filePath("Documents/backup.qlf");
        f.settings->SetBackupToFloppy(true);
        // Only the constructor runs here, so the check of the backup place happens before the
        // dialog is shown.
        frmSettings dialog(*f.settings, backup);
        QVERIFY(QFileInfo(QFileInfo(backup).absolutePath()).isDir());
        QVERIFY(f.prompter.Questions().empty());
    }

    // Enter in the settings presses OK, which writes them; the password dialog opens only from
    // its own button.
    void enterInTheSettingsPressesOK() {
        test::RunFixture f;
        frmSettings dialog(*f.settings, QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Child<QSlider>(dialog, "sldDifficulty")->setValue(3);
        auto opened = std::make_shared<QString>();
        // The timer records the title of any modal other than the settings dialog, such as the
        // password dialog, and closes it. An empty title afterwards means Enter opened nothing.
        QTimer::singleShot(0, [opened, &dialog] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != &dialog) {
                *opened = modal->windowTitle();
                modal->close();
            }
        });
        QTest::keyClick(&dialog, Qt::Key_Return);
        // Lets the queued timer run after the key press.
        QCoreApplication::processEvents();
        QCOMPARE(*opened, QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.settings->Difficulty(), int16_t(3));
    }

    void everyCaptionReadsWholeAndNoControlsOverlap() {
        test::RunFixture f;
        frmSettings settings(*f.settings, QString());
        frmEditPassword password(*f.settings);
        frmLogin login(f.settings);
        frmAbout about;
        for (QDialog* dialog : std::initializer_list<QDialog*>{&settings, &password, &login, &about}) {
            // Only direct children are checked; controls nested inside other widgets are not
            // measured.
            const QList<QWidget*> controls = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* control : controls) {
                const QString where = dialog->objectName() + ": " + control->objectName() + " \"" +
                                      control->property("text").toString() + "\" ";
                QSize needed;
                // A wrapping label needs the height its text takes at its current width; other
                // labels need their size hint. Controls that are neither labels nor buttons keep
                // QSize(), whose −1 sizes always pass.
                if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
                    needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width())) : label->sizeHint();
                if (auto* button = qobject_cast<QAbstractButton*>(control)) needed = button->sizeHint();
                QVERIFY2(control->width() >= needed.width() && control->height() >= needed.height(),
                         qPrintable(where + "is cut off"));
                QVERIFY2(dialog->rect().contains(control->geometry()), qPrintable(where + "lies outside the window"));
                // Every pair of controls is compared, in both orders.
                for (QWidget* other : controls)
                    QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                             qPrintable(where + "overlaps " + other->objectName()));
            }
        }
        // The two password boxes stay one column.
        QCOMPARE(Child<QLineEdit>(password, "txtNewPassword")->x(), Child<QLineEdit>(password, "txtConfirmPassword")->x());
    }

    void aboutBoxShowsTheBuildsVersionTheIconAndTheArtwork() {
        test::RunFixture f;
        // Sets the program's identity, whose version fills the version label.
        SetProgramIdentity();
        frmAbout about;
        // The label must read Version, three numeric parts, then two spaces and nothing after
        // them.
        QVERIFY(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+  $").match(Child<QLabel>(about, "lblVersion")->text()).hasMatch());
        QVERIFY(!Child<QLabel>(about, "lblVersion")->text().startsWith("Version 0.0.0"));
        QVERIFY(!QApplication::windowIcon().isNull());
        // The icon and the artwork are drawn: the middle of each picture is not transparent.
        for (const char* name : {"picIcon", "Picture1"}) {
            const QImage picture = Child<QLabel>(about, name)->pixmap().toImage();
            QVERIFY2(!picture.isNull(), name);
            // The centre pixel's alpha must be above zero; a blank or fully transparent picture
            // fails.
            QVERIFY2(picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha() > 0, name);
        }
    }

    void aboutBoxShowsVersionAndCourseLines() {
        test::RunFixture f;
        // A two-part version is padded to three parts, and the suffix follows two spaces: 1.0 with
        // no suffix gives Version 1.0.0 followed by two spaces.
        QCOMPARE(AboutVersionLine("1.0", ""), std::string("Version 1.0.0  "));
        QCOMPARE(AboutVersionLine("2.3.4", "beta"), std::string("Version 2.3.4  beta"));
        frmAbout about;
        QCOMPARE(about.windowTitle(), "About " + QApplication::applicationName());
        QCOMPARE(Child<QLabel>(about, "lblDescription")->text(),
                 QString("Copyright (C) Corvath. All rights reserved.\r\n\r\n"
                         "Course Title: Managing a Small Software Project\r\nCourse Version: 1.0\r\nDB Version: 1.0"));
        // With no system information program registered, StartSysInfo reports through the prompter
        // that it is unavailable.
        about.StartSysInfo();
        QCOMPARE(QString::fromStdString(f.prompter.Questions().back().text),
                 QString("System Information Is Unavailable At This Time"));
        SetRegKeyValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", Variant(std::string("/bin/true")), RegSz);
        about.StartSysInfo();
        // Once the path is registered, StartSysInfo raises no new question: the count stays at the
        // one from the first attempt.
        QCOMPARE(f.prompter.Questions().size(), size_t(1));

        // A scenario without its Default configuration goes to the error handler; the box
        // still opens, without a description.
        SaveAppRegKeyValue("Database", test::ScenarioFromSql("nodefault.db",
                                                             "INSERT INTO Configuration (Name, CourseTitle) VALUES ('Other', 'X');"));
        // The constructor loads the description from the scenario; without a Default configuration
        // the error handler reports it, naming Form_Load, and the label stays empty.
        frmAbout bare;
        QCOMPARE(QString::fromStdString(f.prompter.Questions().back().title), QString("Quillmarsh Error"));
        QVERIFY(QString::fromStdString(f.prompter.Questions().back().text).contains("Procedure: Form_Load"));
        QCOMPARE(Child<QLabel>(bare, "lblDescription")->text(), QString());
        QCOMPARE(bare.windowTitle(), "About " + QApplication::applicationName());
    }

    void selectResourceEnablesOKOnAClick() {
        frmSelectResource dialog;
        dialog.AddResource("Ann");
        dialog.AddResource("Bo");
        dialog.show();
        // OK stays disabled until a resource is selected.
        QVERIFY(!Child(dialog, "OKButton")->isEnabled());
        auto* list = Child<QListWidget>(dialog, "lbResources");
        // The click goes to the list's viewport at the centre of item 1, which is Bo.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QVERIFY(Child(dialog, "OKButton")->isEnabled());
        Click(dialog, "OKButton");
        QCOMPARE(dialog.Resource(), std::string("Bo"));
    }

    void gotoWeekEntryIsCheckedAgainstTheCurrentWeek() {
        test::RunFixture f;
        // Calendar time 10 is week 3, since (3 − 1) × 5 = 10.
        f.project->SetCalendarTime(10);
        frmGotoWeekInput input;
        input.SetProject(f.project.get());
        input.show();
        struct Case {
            QString text;
            bool enabled;
            int16_t week;
        };
        // OK is enabled only for a number above the current week 3, so 3.2 is accepted while 3 is
        // refused. Week() rounds half to even: 3.5 gives 4, 4.5 gives 4, 3.2 gives 3. The largest
        // week accepted is 6553, and Week() is 0 whenever OK is disabled.
        const Case cases[] = {{"3", false, 0},  {"2", false, 0},    {"4", true, 4},       {"3.5", true, 4},
                              {"4.5", true, 4}, {"3.2", true, 3},   {"", false, 0},       {"abc", false, 0},
                              {"6553", true, 6553}, {"6554", false, 0}, {"1e9", false, 0}};
        for (const Case& c : cases) {
            Child<QLineEdit>(input, "txtWeek")->setText(c.text);
            QCOMPARE(Child(input, "OKButton")->isEnabled(), c.enabled);
            QCOMPARE(input.Week(), c.week);
        }
        // Result stays false until OK is clicked.
        QVERIFY(!input.Result());
        Child<QLineEdit>(input, "txtWeek")->setText("4");
        Click(input, "OKButton");
        QVERIFY(input.Result());
        QCOMPARE(input.Week(), int16_t(4));
    }

    void gotoWeekRunsUnattendedToTheTargetWithProgress() {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {"1"});
        int autopilots = 0, autosaves = 0;
        std::vector<int16_t> captions;
        // The hooks count autopilot and autosave calls and record each caption's week; the
        // autosave hook reports success, and the fourth hook is left empty.
        GotoWeekHooks hooks{[&] { ++autopilots; }, [&] { ++autosaves; return true; }, [&](int16_t week) { captions.push_back(week); }, {}};
        frmGotoWeek progress(*f.project, *f.settings, hooks);
        progress.SetWeek(3);
        QCOMPARE(progress.windowTitle(), QString("Goto Week# 3"));
        auto* bar = Child<QProgressBar>(progress, "pbStatus");
        // The fixture starts at day 0, so the bar runs from 5 to 3 × 5 = 15.
        QCOMPARE(bar->minimum(), 5);
        QCOMPARE(bar->maximum(), 15);
        progress.show();
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isVisible(), 60000);
        QCOMPARE(f.project->CalendarTime(), int16_t(10));
        QCOMPARE(bar->value(), 15);
        // One caption and one autopilot call for each week run: weeks 2 and 3.
        QCOMPARE(captions, (std::vector<int16_t>{2, 3}));
        QCOMPARE(autopilots, 2);
        QCOMPARE(autosaves, 4);  // before and after each week

        // A target not above the current week runs nothing and closes.
        frmGotoWeek none(*f.project, *f.settings, hooks);
        // Calendar time is already 10 from the first run, so target 3 is not above the current
        // week.
        none.SetWeek(3);
        none.show();
        QTRY_VERIFY(!none.isVisible());
        QCOMPARE(f.project->CalendarTime(), int16_t(10));
    }

    // The bar counts one per simulated day from the current week's first day to the target's,
    // wherever the run starts, day 100 included.
    void gotoWeekBarCountsEveryDayUpToTheTarget() {
        struct Case {
            int16_t calendarTime, target;
            int minimum, maximum;
        };
        // The bar's minimum is the calendar time + 5 and its maximum is the target × 5. For
        // example, calendar time 10 and target 8 give a range of 15 to 40, and the run goes from
        // day 10 to day 35.
        const Case cases[] = {{10, 8, 15, 40}, {90, 22, 95, 110}, {100, 23, 105, 115}};
        for (const Case& c : cases) {
            test::RunFixture f;
            // Autosave is off and the hooks are empty, so only the run itself moves the bar.
            f.settings->SetAutosave(false);
            f.Staff("Dana O'Neil", {"1"});
            f.project->SetCalendarTime(c.calendarTime);
            frmGotoWeek progress(*f.project, *f.settings, {});
            progress.SetWeek(c.target);
            auto* bar = Child<QProgressBar>(progress, "pbStatus");
            QCOMPARE(bar->minimum(), c.minimum);
            QCOMPARE(bar->maximum(), c.maximum);
            std::vector<int> shown;
            // Every value the bar takes is recorded, so a skipped or repeated day shows up.
            connect(bar, &QProgressBar::valueChanged, [&](int value) { shown.push_back(value); });
            progress.show();
            QTRY_VERIFY_WITH_TIMEOUT(!progress.isVisible(), 60000);
            QCOMPARE(f.project->CalendarTime(), int16_t((c.target - 1) * 5));
            // The bar must step one at a time from minimum + 1 to maximum, for example 16 through
            // 40: 25 values for 25 simulated days.
            std::vector<int> everyDay(static_cast<size_t>(c.maximum - c.minimum));
            std::iota(everyDay.begin(), everyDay.end(), c.minimum + 1);
            QCOMPARE(shown, everyDay);
        }
    }

    void gotoWeekCancelFinishesTheWeekBeingRun() {
        test::RunFixture f;
        f.settings->SetAutosave(false);
        // The pointer is set after the window is built, because the hooks must be passed to its
        // constructor; the lambda reads the pointer by reference when the first caption comes.
        frmGotoWeek* progress = nullptr;
        int weeks = 0;
        GotoWeekHooks hooks{{}, {}, [&](int16_t) {
                                // Cancel is pressed during the first week's caption call.
                                if (++weeks == 1) QTest::mouseClick(progress->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
                            },
                            {}};
        frmGotoWeek window(*f.project, *f.settings, hooks);
        progress = &window;
        window.SetWeek(8);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
        QCOMPARE(weeks, 1);
        // One week was finished, taking the calendar from 0 to 5, and a caption count of 1 shows
        // no further week started.
        QCOMPARE(f.project->CalendarTime(), int16_t(5));
    }
};

// QTEST_MAIN creates the QApplication the dialogs need and runs each private slot as one test.
QTEST_MAIN(tst_adminDialogs)
#include "tst_adminDialogs.moc"
