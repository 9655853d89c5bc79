#include "runtime/ui/NavigationKeys.h"

#include <QKeyEvent>
#include <algorithm>

namespace qm {

namespace {

// The control keys the grids give a meaning of their own, beside the characters.
bool IsGridControlKey(int key) {
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace: return true;
    default: return false;
    }
}

}  // namespace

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
    const QString text = key.text();
    if (text.isEmpty() || IsNavigationKey(key) || (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier))) return false;
    if (IsGridControlKey(key.key())) return true;
    // Delete carries the character DEL and Control with a letter a control character: like Insert
    // and the function keys, which carry none, they type nothing. Control with a printable
    // character asks for a shortcut, as a text box takes it.
    if (key.modifiers() & Qt::ControlModifier) return false;
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [](uint c) { return QChar::isPrint(char32_t(c)); });
}

}  // namespace qm
