#pragma once

namespace qm {

// Installs the desktop implementations of the model's outside interfaces (Qt settings store,
// Qt message boxes, SQLite scenario reader, password digests), the rule language and the program
// folder. Call once after QApplication.
void InstallDesktopPlatform();

}  // namespace qm
