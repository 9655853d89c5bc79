#include <QApplication>
#include <QLabel>

#include "platform/qt/PlatformSetup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Corvath");
    QCoreApplication::setApplicationName("Quillmarsh");
    qm::InstallDesktopPlatform();

    // The main window comes with the shell; until then the program says what it is.
    QLabel placeholder("Quillmarsh — the main window is not built yet.");
    placeholder.setWindowTitle("Quillmarsh");
    placeholder.setMinimumSize(480, 120);
    placeholder.setAlignment(Qt::AlignCenter);
    placeholder.show();
    return app.exec();
}
