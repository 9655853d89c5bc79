#pragma once

#include <QDialog>
#include <QPushButton>
#include <QStyle>

#include "runtime/ui/Twips.h"

namespace qm {

// The fixed-border dialog every small window of the program is: its name, caption and client
// size, a close box and no minimise or maximise button.
void SetUpFixedDialog(QDialog& dialog, const char* name, const QString& caption, QSize size);

// Places a window in the middle of its screen, whatever its owner's place.
void CentreOnScreen(QWidget& window);

// A command button at its place.
QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, QRect place);

// A picture button at its place: an icon of the window style's set and a tooltip saying what it opens.
QPushButton* PictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const QString& tip,
                           QRect place);

}  // namespace qm
