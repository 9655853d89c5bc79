#include <QApplication>

#include "platform/qt/PlatformSetup.h"
#include "shell/ui/ProgramIdentity.h"
#include "shell/ui/frmApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qm::SetProgramIdentity();
    qm::InstallDesktopPlatform();

    qm::frmApp mainWindow;
    mainWindow.Start();
    return app.exec();
}
