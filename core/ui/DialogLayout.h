#pragma once

#include <QDialog>
#include <QPushButton>

#include "core/ui/Twips.h"

namespace qm {

// The fixed-border dialog every small window of the program is: its name, caption and client
// size, a close box and no minimise or maximise button.
void SetUpFixedDialog(QDialog& dialog, const char* name, const QString& caption, QSize size);

// Places a window in the middle of its screen, whatever its owner's place.
void CentreOnScreen(QWidget& window);

// A command button at its place.
QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, QRect place);

}  // namespace qm
