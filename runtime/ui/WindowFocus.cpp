#include "runtime/ui/WindowFocus.h"

#include <QDialog>
#include <QWidget>

namespace qm {

bool IsWithinWindow(const QWidget& window, const QWidget* widget) {
    if (!widget) return false;
    // A popup is a window of its own whose parent is the widget that opened it.
    for (const QWidget* inside = widget; inside; inside = inside->parentWidget())
        if (inside == &window) return true;
    // The frame of a child window: the focus rests there when a page of the window hides with it.
    if (widget == window.parentWidget() && widget->windowType() == Qt::SubWindow) return true;
    const auto* dialog = qobject_cast<const QDialog*>(widget->window());
    return dialog && dialog->isModal();
}

}  // namespace qm
