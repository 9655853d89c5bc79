#include "runtime/ui/MinimisedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace qm {

namespace {

void Unminimise(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

QWidget* Owner(const QWidget& window) { return window.parentWidget() ? window.parentWidget()->window() : nullptr; }

void BringBack(QDialog& dialog) {
    if (!dialog.isVisible() || !dialog.isMinimized()) return;
    if (!dialog.isModal() && Owner(dialog) && Owner(dialog)->isMinimized()) return;
    for (QWidget* owner = Owner(dialog); owner; owner = Owner(*owner)) Unminimise(*owner);
    Unminimise(dialog);
}

class FixedDialogWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    // Once the window system has done with the minimising, the owner's state among it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->isMinimized() &&
            !dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint))
            QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
                if (dialog) BringBack(*dialog);
            });
        return false;
    }
};

}  // namespace

void KeepFixedDialogsUp() {
    static QPointer<FixedDialogWatch> watch;
    if (watch) return;
    watch = new FixedDialogWatch(qApp);
    qApp->installEventFilter(watch);
}

}  // namespace qm
