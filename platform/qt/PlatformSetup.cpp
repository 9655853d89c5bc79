#include "platform/qt/PlatformSetup.h"

#include <QCoreApplication>

#include "core/Platform.h"

namespace qm {

void InstallDesktopPlatform() {
    Platform().programFolder = QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace qm
