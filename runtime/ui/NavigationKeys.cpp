#include "runtime/ui/NavigationKeys.h"

#include <QKeyEvent>

namespace qm {

bool IsFocusKey(const QKeyEvent& key) { return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab; }

bool IsNavigationKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return IsFocusKey(key);
    }
}

bool IsTypedKey(const QKeyEvent& key) {
    return !key.text().isEmpty() && !IsNavigationKey(key) && !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace qm
