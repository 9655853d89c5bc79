#pragma once

#include <QIcon>
#include <QPixmap>

namespace qm {

// The program's name, its version from the build and its icon, set on the application so
// every window and the about box show them. Call once after QApplication.
void SetProgramIdentity();

// The program's icon, drawn from its artwork at the sizes windows ask for.
QIcon ProgramIcon();

// The about box's picture, drawn to fill `size`.
QPixmap AboutArtwork(QSize size);

}  // namespace qm
