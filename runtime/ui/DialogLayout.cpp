/*
 * Sets up the program's fixed-size dialogs and their parts: window flags, a fixed size, centring
 * on the screen's available area, and buttons placed by absolute geometry.
 */
#include "runtime/ui/DialogLayout.h"

#include <QScreen>

namespace qm {

void SetUpFixedDialog(QDialog& dialog, const char* name, const QString& caption, QSize size) {
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);
    // Customising the frame with only the title and close hints leaves out the minimise and
    // maximise buttons.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes are what FitCaptions and FitTitle read as a fixed window.
    dialog.setFixedSize(size);
}

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - QPoint(window.width() / 2, window.height() / 2));
}

QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QPushButton* PictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const QString& tip,
                           QRect place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    // The icon takes two thirds of the place: a 24 by 24 button gets a 16 by 16 icon.
    button->setIconSize(place.size() * 2 / 3);
    button->setToolTip(tip);
    button->setGeometry(place);
    return button;
}

}  // namespace qm
