/*
 * Checks IsTypedKey against one QKeyEvent per data row, each built from a key code, modifiers and
 * the text the X keyboard sends with that key. A press is expected to be typed when its text is a
 * printable character (Shift, keypad digits and a character beyond the basic plane included), or
 * when it is Space, Enter (with Ctrl or from the keypad too), Escape or Backspace. Delete, Ctrl or
 * Alt chords, Tab and keys with empty text are expected not to be typed.
 */
#include <QKeyEvent>
#include <QtTest>

#include "runtime/ui/NavigationKeys.h"

using namespace qm;

// Which keys a grid takes as typed into its cell, each key with the text and modifiers the X
// keyboard gives it.
class tst_TypedKeys : public QObject {
    Q_OBJECT

private slots:
    // Key and modifiers are carried as int columns and turned back into Qt types when the event is
    // built.
    void aKeyIsTypedOnlyWhereItTypesACharacter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        const int none = Qt::NoModifier, keypad = Qt::KeypadModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("a letter") << int(Qt::Key_R) << none << "r" << true;
        QTest::newRow("a capital") << int(Qt::Key_R) << int(Qt::ShiftModifier) << "R" << true;
        QTest::newRow("an accented letter") << int(Qt::Key_Eacute) << none << "\u00e9" << true;
        // The key code is 0, so this row expects a typed answer from the text alone, which is two
        // UTF-16 units long.
        QTest::newRow("a character beyond the basic plane") << 0 << none << QString::fromUcs4(U"\U0001F600") << true;
        QTest::newRow("a keypad digit, Num Lock on") << int(Qt::Key_1) << keypad << "1" << true;
        QTest::newRow("the space bar") << int(Qt::Key_Space) << none << " " << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << true;
        QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter) << keypad << "\r" << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << ctrl << "\r" << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << true;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << false;
        QTest::newRow("the keypad's Delete, Num Lock off") << int(Qt::Key_Delete) << keypad << "\x7f" << false;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << false;
        // Ctrl+1 keeps the printable text "1" yet is expected not to be typed, unlike Ctrl+Enter
        // above.
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << "1" << false;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << none << "" << false;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << "" << false;
        // With Num Lock off the keypad's 5 sends Key_Clear with empty text.
        QTest::newRow("the keypad's 5, Num Lock off") << int(Qt::Key_Clear) << keypad << "" << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << false;
        // Alt+Q carries the printable "q" but, like Ctrl+1, is expected not to be typed.
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << int(Qt::AltModifier) << "q" << false;
    }

    void aKeyIsTypedOnlyWhereItTypesACharacter() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, typed);
        // Qt::KeyboardModifiers(modifiers) turns the int column back into flags, and the row's
        // text becomes the event's text().
        const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(IsTypedKey(press), typed);
    }
};

// QTEST_MAIN supplies main, creating the application object and running each private slot once per
// row of its _data slot.
QTEST_MAIN(tst_TypedKeys)
#include "tst_TypedKeys.moc"
