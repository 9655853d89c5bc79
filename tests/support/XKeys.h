#pragma once

#include <QWidget>
#include <QString>
#include <QtTest>

namespace qm::test {

// The text the X keyboard gives a key, where it differs from the one Qt Test makes up: Delete
// carries the character DEL there, and Control with a letter the control character of the letter.
inline QString XTextOf(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (key == Qt::Key_Delete) return QString(QChar(0x7f));
    if (key == Qt::Key_Insert || (key >= Qt::Key_F1 && key <= Qt::Key_F35)) return {};
    if (key == Qt::Key_Space) return " ";
    if (key == Qt::Key_Tab) return "\t";
    if (key == Qt::Key_Backspace) return "\b";
    if (key == Qt::Key_Escape) return "\x1b";
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return "\r";
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (modifiers & Qt::ControlModifier) return QString(QChar(key - Qt::Key_A + 1));
        return QString(QChar(modifiers & Qt::ShiftModifier ? key : key - Qt::Key_A + 'a'));
    }
    qFatal("no X text known for key %x", key);
}

// Presses and releases `key` on `widget` with the text the X keyboard gives it.
inline void XKeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, widget, key, XTextOf(key, modifiers), modifiers);
}

// Presses `key` on the control that has the window's keyboard focus and releases it on the one
// that has it then, as the window system delivers a key: a key that opens a list is released in
// the list.
inline void XKeyClickOnFocus(QWidget& window, Qt::Key key) {
    QTest::sendKeyEvent(QTest::Press, window.focusWidget(), key, XTextOf(key), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, window.focusWidget(), key, XTextOf(key), Qt::NoModifier);
}

}  // namespace qm::test
