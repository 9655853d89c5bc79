#pragma once

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/ScriptedPrompter.h"
#include "references/ui/ProjectAssistant.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmSplash.h"
#include "shell/ui/frmWorkWeek.h"
#include "tests/support/FixtureScenarioScope.h"

namespace qm::test {

// The program's surroundings for a window test: the fixture scenario, an in-memory settings
// store, a scripted prompter, window repaints during runs, and empty test data folders.
class AppTestSession {
public:
    AppTestSession() {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        Platform().prompter = &prompter;
        // The program's Data folder (scripts, pages, art) lies beside the test programs, as beside the program.
        Platform().programFolder = QCoreApplication::applicationDirPath().toStdString();
        Platform().processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    }

    ScriptedPrompter prompter;

private:
    FixtureScenarioScope scenario_;
};

// Makes a program folder holding the given assistant scripts the program's folder.
inline void UseScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(TestTempDir()) / "assistant-program";
    fs::create_directories(folder / "Data" / "Scripts");
    for (const auto& [name, text] : scripts) std::ofstream(folder / "Data" / "Scripts" / name) << text;
    Platform().programFolder = folder.string();
}

// What the work-week window showed when its week had run.
struct WeekShown {
    QString caption;
    QString text;
    int progress = -1;
};

// Closes each work-week window with OK once its week has run. It watches from the window's
// showing, which comes before the run starts, so that no OK is pressed before the week.
class WeekCloser : public QObject {
public:
    WeekCloser() { qApp->installEventFilter(this); }
    ~WeekCloser() override { qApp->removeEventFilter(this); }

    WeekShown shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = event->type() == QEvent::Show ? qobject_cast<frmWorkWeek*>(watched) : nullptr;
        if (window && !window->property("closerWatching").toBool()) {
            window->setProperty("closerWatching", true);
            QObject::connect(window, &frmWorkWeek::WeekDone, window, [this, window] {
                shown = {window->windowTitle(), window->findChild<QTextEdit*>("txtHistory")->toPlainText(),
                         window->findChild<QProgressBar*>("pbStatus")->value()};
                QTimer::singleShot(0, window->findChild<QPushButton*>("OKButton"), &QPushButton::click);
            });
        }
        return false;
    }
};

// Presses the toolbar's Work Week button and closes the work-week window with OK once its week has run.
inline WeekShown RunOneWeek(frmApp& app) {
    WeekCloser closer;
    app.Menus().Button("Work Week")->trigger();
    return closer.shown;
}

// Makes the fixture scenario plus the given SQL the "Database" of the next start.
inline void UseFixtureWith(const QString& name, const QByteArray& extraSql) {
    const QString extra = QString::fromStdString(TestTempDir()) + "/" + name + ".sql";
    QFile sql(extra);
    QVERIFY(sql.open(QIODevice::WriteOnly));
    sql.write(extraSql);
    sql.close();
    SaveAppRegKeyValue("Database", BuildScenario((name + ".db").toStdString(),
                                                 {"tests/fixtures/fixture.sql", extra.toStdString()}));
}

// Starts the program as main() does and waits for the first session.
// The splash goes at once and the assistant is hidden, so that the main window's questions come
// as message boxes whatever the test's pace; tests of the assistant show it again, or keep it
// standing as the program showed it.
inline void StartApp(frmApp& app, bool figureStays = false) {
    app.Start();
    QTRY_VERIFY_WITH_TIMEOUT(app.Project() != nullptr, 10000);
    for (frmSplash* splash : app.findChildren<frmSplash*>()) splash->close();
    QTRY_VERIFY(app.Assistant().Character() != nullptr);
    if (!figureStays) app.Assistant().Hide();
    // The main window takes the activation back from the closed splash, as a window manager gives it.
    app.activateWindow();
    QTRY_VERIFY(app.isActiveWindow());
}

}  // namespace qm::test
