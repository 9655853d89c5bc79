#include "platform/qt/PlatformSetup.h"

#include <QCoreApplication>
#include <clocale>
#include <QEventLoop>

#include "conditions/ConditionRules.h"
#include "platform/qt/QtPrompter.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/Platform.h"
#include "shell/ui/AdminPassword.h"

namespace qm {

void InstallDesktopPlatform() {
    // QCoreApplication adopts the user's locale for the C library; the model reads and writes
    // numbers (rule texts, status texts, money) with a decimal point whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    // They live as long as the program.
    static QtPrompter prompter;
    static QtSettingsStore settingsStore;
    Platform().prompter = &prompter;
    Platform().settingsStore = &settingsStore;
    InstallSqliteScenarioDatabase();
    InstallConditionRules();
    Platform().programFolder = QCoreApplication::applicationDirPath().toStdString();
    Platform().processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    Platform().digestPassword = StoredPasswordForm;
}

}  // namespace qm
