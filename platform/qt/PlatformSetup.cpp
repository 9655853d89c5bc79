#include "platform/qt/PlatformSetup.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "core/Platform.h"
#include "platform/qt/QtPrompter.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"

namespace qm {

void InstallDesktopPlatform() {
    // They live as long as the program.
    static QtPrompter prompter;
    static QtSettingsStore settingsStore;
    Platform().prompter = &prompter;
    Platform().settingsStore = &settingsStore;
    InstallSqliteScenarioDatabase();
    Platform().programFolder = QCoreApplication::applicationDirPath().toStdString();
    Platform().processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
}

}  // namespace qm
