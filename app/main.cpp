#include <QApplication>

#include "platform/qt/PlatformSetup.h"
#include "shell/ui/frmApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Corvath");
    QCoreApplication::setApplicationName("Quillmarsh");
    qm::InstallDesktopPlatform();

    qm::frmApp mainWindow;
    mainWindow.Start();
    return app.exec();
}
