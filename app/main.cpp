#include <QApplication>

#include "platform/qt/PlatformSetup.h"
#include "shell/ui/ProgramIdentity.h"
#include "shell/ui/frmApp.h"

int main(int argc, char** argv) {
    // Wayland lets no program place its windows, and the assistant walks to where it points:
    // use X11 when it is reachable, unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    qm::SetProgramIdentity();
    qm::InstallDesktopPlatform();

    qm::frmApp mainWindow;
    mainWindow.Start();
    return app.exec();
}
