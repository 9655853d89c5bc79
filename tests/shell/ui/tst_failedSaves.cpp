#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "runtime/AppSettings.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "shell/SessionFile.h"
#include "shell/ui/frmHelp.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/PlatformScope.h"

using qm::frmApp;
using qm::MsgButtons;
using qm::MsgResult;
using qm::test::AppTestSession;
using qm::test::RunOneWeek;
using qm::test::StartApp;
namespace fs = std::filesystem;

namespace {

// Answers as the scripted prompter does; before a Retry of "File Error" the learner does what
// `beforeRetry` does (makes room on the disk).
class LearnerAtTheFileError : public qm::ScriptedPrompter {
public:
    std::function<void()> beforeRetry;

    MsgResult MessageBox(const std::string& text, MsgButtons buttons, qm::MsgIcon icon, const std::string& title) override {
        const MsgResult answer = ScriptedPrompter::MessageBox(text, buttons, icon, title);
        if (title == "File Error" && answer == MsgResult::Retry && beforeRetry) beforeRetry();
        return answer;
    }

    std::vector<Question> FileErrors() const {
        std::vector<Question> asked;
        for (const Question& question : Questions())
            if (question.title == "File Error") asked.push_back(question);
        return asked;
    }
    size_t Errors() const {
        size_t errors = 0;
        for (const Question& question : Questions()) errors += question.title == "Quillmarsh Error";
        return errors;
    }
};

// The prompter the program asks, for the whole of a test.
struct FailedSaveSession {
    FailedSaveSession() { qm::Platform().prompter = &learner; }
    AppTestSession session;
    qm::test::PlatformScope platform;
    LearnerAtTheFileError learner;
};

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString WeekFile(const frmApp& app, int week) { return app.SessionFolder() + QString("/Week %1.qlf").arg(week); }

// Temporary files of saves left in the folder.
int SaveLeftovers(const QString& folder) {
    return static_cast<int>(QDir(folder).entryList({"*.~qm-save-*"}, QDir::Files | QDir::Hidden).size());
}

// Whether the file opens as a session, at the week given; the running session stays current.
bool OpensAtWeek(frmApp& app, const QString& file, int16_t calendar) {
    std::optional<qm::SessionContents> read;
    try {
        read = qm::ReadSessionFile(file.toStdString());
    } catch (const std::exception&) {
    }
    qm::SetCurrentProject(app.Project());
    qm::SetCurrentSettings(app.Settings());
    return read && read->project->CalendarTime() == calendar;
}

// Admin > Settings..., as after a login: `inside` acts in the dialog once it shows, then OK.
void InSettings(frmApp& app, std::function<void(QWidget&)> inside = {}) {
    QTimer::singleShot(0, [inside] {
        QWidget* settings = QApplication::activeModalWidget();
        QVERIFY(settings);
        if (inside) inside(*settings);
        settings->findChild<QPushButton*>("OKButton")->click();
    });
    app.Menus().mnuSettingsItem->setEnabled(true);
    app.Menus().mnuSettingsItem->trigger();
}

void TickBackup(QWidget& settings) {
    QTest::mouseClick(settings.findChild<QCheckBox*>("chkBackup"), Qt::LeftButton, {}, QPoint(8, 8));
}

// What stands in the backup file's place so that no copy can be written there, and how it goes.
enum class Blocker { ReadOnlyFile, Fifo, Folder, DanglingLink };

void Block(const QString& file, Blocker blocker) {
    const std::string path = file.toStdString();
    switch (blocker) {
    case Blocker::ReadOnlyFile:
        Put(file, "an earlier copy");
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
    case Blocker::Fifo: QCOMPARE(::mkfifo(path.c_str(), 0600), 0); break;
    case Blocker::Folder: fs::create_directory(path); break;
    case Blocker::DanglingLink: fs::create_symlink(path + ".gone", path); break;
    }
}

// The blocker is as it was put there: nothing was written through it or in its place.
bool StillBlocked(const QString& file, Blocker blocker) {
    const fs::path path = file.toStdString();
    switch (blocker) {
    case Blocker::ReadOnlyFile:
        return Contents(file) == "an earlier copy" &&
               (fs::status(path).permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
                   fs::perms::none;
    case Blocker::Fifo: return fs::is_fifo(fs::symlink_status(path));
    case Blocker::Folder: return fs::is_directory(fs::symlink_status(path)) && fs::is_empty(path);
    case Blocker::DanglingLink: return fs::is_symlink(path) && !fs::exists(path);
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Blocker)

// Saves that cannot be made: a full disk, an unusable backup place, a session larger than a
// session file may be. Each asks "File Error" with Retry and Cancel, loses nothing, and lets
// the week run.
class tst_failedSaves : public QObject {
    Q_OBJECT

private slots:
    void aFullDiskAsksRetryOrCancelAndLosesNothing_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("retry");
        for (const char* save : {"Work Week's autosaves", "Work Week's backup copy", "Session > Save As"}) {
            QTest::newRow(qPrintable(QString(save) + ", Cancel")) << save << false;
            QTest::newRow(qPrintable(QString(save) + ", Retry once there is room")) << save << true;
        }
    }
    void aFullDiskAsksRetryOrCancelAndLosesNothing() {
        QFETCH(QString, save);
        QFETCH(bool, retry);
        FailedSaveSession s;
        QTemporaryDir place;
        const QString backups = place.filePath("Backups");
        qm::SaveAppRegKeyValue("BackupFolder", backups.toStdString());
        frmApp app;
        StartApp(app);
        const bool backup = save.contains("backup");
        const bool saveAs = save.contains("Save As");
        app.Settings()->SetBackupToFloppy(backup);
        // The file the save would replace, and the disk that fills up under it.
        const QString previous = saveAs ? place.filePath("saved.qlf") : backup ? backups + "/backup.qlf" : WeekFile(app, 1);
        const QString disk = QFileInfo(previous).absolutePath();
        QVERIFY(QDir().mkpath(disk));
        Put(previous, "the previous session");
        bool full = true;
        qm::Platform().refusingDisk = [&](const std::string& file) {
            return full && QFileInfo(QString::fromStdString(file)).absolutePath() == disk ? ENOSPC : 0;
        };
        s.learner.beforeRetry = [&] { full = false; };
        s.learner.SetDefaultAnswer(retry ? MsgResult::Retry : MsgResult::Cancel);

        if (saveAs) {
            s.learner.AnswerFile(previous.toStdString());
            app.Menus().mnuSessionSaveItem->setEnabled(true);
            app.Menus().mnuSessionSaveItem->trigger();
        } else {
            RunOneWeek(app);
            // The week ran whatever became of its saves.
            QCOMPARE(app.Project()->CalendarTime(), int16_t{5});
            QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 2"));
        }

        QCOMPARE(s.learner.Errors(), size_t{0});
        const auto asked = s.learner.FileErrors();
        // Cancelled, the autosaves ask before and after the week; a backup copy reported once is
        // skipped quietly after.
        QCOMPARE(asked.size(), size_t(!retry && !saveAs && !backup ? 2 : 1));
        for (const auto& question : asked) {
            QCOMPARE(question.buttons, MsgButtons::RetryCancel);
            QVERIFY2(question.text.find("Please verify that the disk is not full.") != std::string::npos, question.text.c_str());
            QVERIFY2(question.text.find("could not be written: " + std::string(std::strerror(ENOSPC))) != std::string::npos,
                     question.text.c_str());
        }
        QCOMPARE(SaveLeftovers(disk), 0);
        if (!retry) {
            QCOMPARE(Contents(previous), QByteArray("the previous session"));
            if (!saveAs && !backup) {
                QVERIFY(!QFile::exists(WeekFile(app, 2)));
                QCOMPARE(qm::GetAppRegKeyValue("SessionFile", ""), std::string());
            }
            return;
        }
        if (saveAs) {
            QVERIFY(OpensAtWeek(app, previous, 0));
        } else if (backup) {
            QCOMPARE(Contents(previous), Contents(WeekFile(app, 2)));
        } else {
            QVERIFY(OpensAtWeek(app, WeekFile(app, 1), 0));
            QVERIFY(OpensAtWeek(app, WeekFile(app, 2), 5));
            QCOMPARE(QString::fromStdString(qm::GetAppRegKeyValue("SessionFile", "")), WeekFile(app, 2));
        }
    }

    // The session folder removed while the program runs (by the learner, or a tidy-up) is made
    // again by the next autosave: the week's saves are written and nothing is asked.
    void aSessionFolderRemovedMeanwhileIsMadeAgain() {
        FailedSaveSession s;
        frmApp app;
        StartApp(app);
        app.Settings()->SetAutosave(true);
        QVERIFY(QDir(app.SessionFolder()).removeRecursively());
        s.learner.SetDefaultAnswer(MsgResult::Cancel);
        RunOneWeek(app);
        QCOMPARE(s.learner.FileErrors().size(), size_t{0});
        QVERIFY(OpensAtWeek(app, WeekFile(app, 1), 0));
        QVERIFY(OpensAtWeek(app, WeekFile(app, 2), 5));
    }

    // Goto Week onto a full disk: a save the learner cancels ends the run after its week, as the
    // run's own Cancel, out of reach behind the question, would; not two questions a week up to
    // the target. Retry, once there is room, saves and the run goes on to the target.
    void goToWeekEndsAfterTheWeekWhoseSaveWasCancelled_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Retry once there is room") << true;
    }
    void goToWeekEndsAfterTheWeekWhoseSaveWasCancelled() {
        QFETCH(bool, retry);
        FailedSaveSession s;
        frmApp app;
        StartApp(app);
        app.Settings()->SetAutosave(true);
        const QString disk = app.SessionFolder();
        bool full = true;
        qm::Platform().refusingDisk = [&](const std::string& file) {
            return full && QFileInfo(QString::fromStdString(file)).absolutePath() == disk ? ENOSPC : 0;
        };
        s.learner.beforeRetry = [&] { full = false; };
        s.learner.SetDefaultAnswer(retry ? MsgResult::Retry : MsgResult::Cancel);

        QTimer::singleShot(0, [] {
            QWidget* input = QApplication::activeModalWidget();
            QVERIFY(input);
            input->findChild<QLineEdit*>("txtWeek")->setText("5");
            input->findChild<QPushButton*>("OKButton")->click();
        });
        app.Menus().mnuTestingGotoWeek->setEnabled(true);
        app.Menus().mnuTestingGotoWeek->trigger();

        QCOMPARE(s.learner.Errors(), size_t{0});
        QCOMPARE(SaveLeftovers(disk), 0);
        if (retry) {
            QCOMPARE(s.learner.FileErrors().size(), size_t{1});
            QCOMPARE(app.Project()->CalendarTime(), int16_t{20});
            QVERIFY(OpensAtWeek(app, WeekFile(app, 5), 20));
            return;
        }
        // Asked before the week and after it; the week ran, and nothing was written.
        QCOMPARE(s.learner.FileErrors().size(), size_t{2});
        QCOMPARE(app.Project()->CalendarTime(), int16_t{5});
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 2"));
        QVERIFY(QDir(disk).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A backup place where no copy can be written is reported once: when the box is ticked, or
    // at the first autosave. Later autosaves skip the copy without asking until the settings are
    // opened again, which check the place anew, or a copy is written.
    void anUnusableBackupPlaceIsReportedOnce_data() {
        QTest::addColumn<Blocker>("blocker");
        QTest::newRow("a read-only backup.qlf") << Blocker::ReadOnlyFile;
        QTest::newRow("a FIFO named backup.qlf") << Blocker::Fifo;
        QTest::newRow("a folder named backup.qlf") << Blocker::Folder;
        QTest::newRow("a dangling link named backup.qlf") << Blocker::DanglingLink;
    }
    void anUnusableBackupPlaceIsReportedOnce() {
        QFETCH(Blocker, blocker);
        FailedSaveSession s;
        s.learner.SetDefaultAnswer(MsgResult::Cancel);
        QTemporaryDir place;
        const QString backup = place.filePath("backup.qlf");
        qm::SaveAppRegKeyValue("BackupFolder", place.path().toStdString());
        Block(backup, blocker);
        frmApp app;
        StartApp(app);

        InSettings(app, TickBackup);
        QVERIFY(app.Settings()->BackupToFloppy());
        QCOMPARE(s.learner.FileErrors().size(), size_t{1});
        RunOneWeek(app);
        RunOneWeek(app);
        QCOMPARE(s.learner.FileErrors().size(), size_t{1});
        // Opened again, the settings check the place as they open, and report it once more.
        InSettings(app);
        QCOMPARE(s.learner.FileErrors().size(), size_t{2});
        RunOneWeek(app);
        QCOMPARE(s.learner.FileErrors().size(), size_t{2});
        QVERIFY(StillBlocked(backup, blocker));
        QCOMPARE(s.learner.Errors(), size_t{0});
        QCOMPARE(app.Project()->CalendarTime(), int16_t{15});

        // The place made usable, the next autosave writes the copy; failing after that, it is reported anew.
        fs::remove_all(backup.toStdString());
        app.Menus().mnuSaveItem->trigger();
        QCOMPARE(Contents(backup), Contents(WeekFile(app, 4)));
        fs::remove(backup.toStdString());
        Block(backup, blocker);
        RunOneWeek(app);
        RunOneWeek(app);
        QCOMPARE(s.learner.FileErrors().size(), size_t{3});
    }

    // The settings' check makes the backup file where it is missing, so the learner finds where
    // the copies go, and leaves a copy there as it was.
    void theSettingsCheckMakesTheBackupFileAndKeepsOneThere_data() {
        QTest::addColumn<bool>("earlierCopy");
        QTest::newRow("no backup file yet") << false;
        QTest::newRow("an earlier copy") << true;
    }
    void theSettingsCheckMakesTheBackupFileAndKeepsOneThere() {
        QFETCH(bool, earlierCopy);
        FailedSaveSession s;
        QTemporaryDir place;
        const QString backup = place.filePath("Documents/backup.qlf");
        qm::SaveAppRegKeyValue("BackupFolder", QFileInfo(backup).absolutePath().toStdString());
        if (earlierCopy) {
            QVERIFY(QDir().mkpath(QFileInfo(backup).absolutePath()));
            Put(backup, "an earlier copy");
        }
        frmApp app;
        StartApp(app);
        InSettings(app, TickBackup);
        QVERIFY(s.learner.Questions().empty());
        QVERIFY(QFileInfo(backup).isFile());
        QCOMPARE(Contents(backup), earlierCopy ? QByteArray("an earlier copy") : QByteArray());
        QCOMPARE(SaveLeftovers(QFileInfo(backup).absolutePath()), 0);
    }

    // A session that grew past what a session file may hold is not saved: "File Error" says so,
    // the previous file stays, and the week runs. One exactly as large is saved. The bound is
    // lowered to the size of the first week's session.
    void aSessionLargerThanASessionFileMayBeIsNotSaved_data() {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Work Week's autosave after the week") << false;
        QTest::newRow("Session > Save As") << true;
    }
    void aSessionLargerThanASessionFileMayBeIsNotSaved() {
        QFETCH(bool, saveAs);
        FailedSaveSession s;
        s.learner.SetDefaultAnswer(MsgResult::Cancel);
        frmApp app;
        StartApp(app);
        app.Settings()->SetAutosave(!saveAs);
        app.Menus().mnuSaveItem->trigger();
        const QString first = WeekFile(app, 1);
        const qint64 bound = QFileInfo(first).size();
        qm::Platform().largestSessionFile = static_cast<std::uintmax_t>(bound);
        // As large as the bound: saved, and read back.
        QFile::remove(first);
        app.Menus().mnuSaveItem->trigger();
        QCOMPARE(QFileInfo(first).size(), bound);
        QVERIFY(s.learner.Questions().empty());
        QVERIFY(OpensAtWeek(app, first, 0));

        const QString previous = saveAs ? QString::fromStdString(qm::test::TestTempDir()) + "/saved.qlf" : WeekFile(app, 2);
        Put(previous, "the previous session");
        RunOneWeek(app);
        QCOMPARE(app.Project()->CalendarTime(), int16_t{5});
        if (saveAs) {
            s.learner.AnswerFile(previous.toStdString());
            app.Menus().mnuSessionSaveItem->setEnabled(true);
            app.Menus().mnuSessionSaveItem->trigger();
        }
        QCOMPARE(s.learner.Errors(), size_t{0});
        const auto asked = s.learner.FileErrors();
        QCOMPARE(asked.size(), size_t{1});
        QCOMPARE(asked[0].buttons, MsgButtons::RetryCancel);
        const std::string cause = "' could not be saved: it would take ";
        const std::string bounded = " bytes, more than a session file can be (" + std::to_string(bound) +
                                    " bytes at most), so it could not be opened again.";
        QVERIFY2(asked[0].text.starts_with("The session file '" + previous.toStdString() + cause), asked[0].text.c_str());
        QVERIFY2(asked[0].text.ends_with(bounded), asked[0].text.c_str());
        QCOMPARE(Contents(previous), QByteArray("the previous session"));
        QCOMPARE(SaveLeftovers(QFileInfo(previous).absolutePath()), 0);
    }

    // The settings' help page says where the backup copy goes.
    void theSettingsHelpSaysWhereTheBackupCopyGoes() {
        FailedSaveSession s;
        frmApp app;
        StartApp(app);
        app.Menus().mnuAppHelpItem->trigger();
        qm::frmHelp* help = qm::frmHelp::Find(app);
        QVERIFY(help);
        help->Page().setSource(QUrl("qthelp://corvath.quillmarsh/help/admin.htm#settings"));
        const QString page = help->Page().toPlainText();
        const QString settings = page.mid(page.indexOf("Backup session saves to floppy"), 600);
        for (const char* told : {"backup.qlf", "BackupFolder", "Quillmarsh.conf", "documents folder", "created"})
            QVERIFY2(settings.contains(told), qPrintable(QString(told) + " not in: " + settings));
    }
};

QTEST_MAIN(tst_failedSaves)
#include "tst_failedSaves.moc"
