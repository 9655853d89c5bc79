/*
 * Exercises frmCondition on its own, through real mouse and key events. It checks its pixel
 * geometry, which options appear for a given prompt list, and that it refuses to close until
 * something is chosen. It also checks how a chosen option maps to a one-based Result, that only OK
 * counts as confirmation, how a window activation affects the check marks, and the arrow cursor it
 * pushes while open. Each case builds its own dialog and finds widgets by object name.
 */
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "conditions/ui/frmCondition.h"

using qm::frmCondition;

class tst_frmCondition : public QObject {
    Q_OBJECT

    static QRadioButton* Option(frmCondition& dialog, int index) {
        // Option names are rbResponse followed by a zero-based index.
        return dialog.findChild<QRadioButton*>(QString("rbResponse%1").arg(index));
    }
    // Clicks the option's indicator (a click beside a short caption is no click).
    static void Choose(frmCondition& dialog, int index) {
        QRadioButton* option = Option(dialog, index);
        // Clicks 8 pixels in from the left, on the indicator, at half the button's height.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
    static QPushButton* OK(frmCondition& dialog) { return dialog.findChild<QPushButton*>("OKButton"); }

private slots:
    void layoutInPixels() {
        frmCondition dialog;
        // Fixed pixel geometry; any change to the form's layout must update these numbers.
        QCOMPARE(dialog.size(), QSize(448, 435));
        QCOMPARE(dialog.findChild<QTextEdit*>("txtMessage")->geometry(), QRect(8, 8, 433, 177));
        auto* frame = dialog.findChild<QGroupBox*>("grpResponse");
        QCOMPARE(frame->geometry(), QRect(8, 192, 433, 193));
        QCOMPARE(frame->title(), QString("Response"));
        QCOMPARE(Option(dialog, 0)->geometry(), QRect(24, 208, 409, 49));
        QCOMPARE(Option(dialog, 1)->geometry(), QRect(24, 264, 409, 49));
        QCOMPARE(Option(dialog, 2)->geometry(), QRect(24, 320, 409, 49));
        QCOMPARE(OK(dialog)->geometry(), QRect(183, 400, 81, 25));
        QCOMPARE(OK(dialog)->text(), QString("OK"));
        // OK is disabled before any texts or choice.
        QVERIFY(!OK(dialog)->isEnabled());
        QVERIFY(dialog.findChild<QTextEdit*>("txtMessage")->isReadOnly());
    }

    void showsTextsAndOnlyTheOfferedOptions() {
        frmCondition dialog;
        dialog.SetTexts("Crisis", "The build broke.", {"Fix it", "Ignore it"});
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Crisis"));
        QCOMPARE(dialog.findChild<QTextEdit*>("txtMessage")->toPlainText(), QString("The build broke."));
        QVERIFY(dialog.findChild<QGroupBox*>("grpResponse")->isVisible());
        QVERIFY(Option(dialog, 0)->isVisible());
        QCOMPARE(Option(dialog, 1)->text(), QString("Ignore it"));
        QVERIFY(!Option(dialog, 2)->isVisible());
    }

    void refusesToCloseUntilAnOptionIsChosen() {
        frmCondition dialog;
        dialog.SetTexts("T", "M", {"One", "Two", "Three"});
        dialog.show();
        // With no choice, close() returns false and Escape leaves the dialog open, with Result
        // still 0.
        QVERIFY(!dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Result(), int16_t{0});

        // Clicking index 2 and then 0 leaves only 0 checked; Result is index + 1, so 1.
        Choose(dialog, 2);
        Choose(dialog, 0);
        QVERIFY(Option(dialog, 0)->isChecked());
        QVERIFY(!Option(dialog, 2)->isChecked());
        QVERIFY(OK(dialog)->isEnabled());
        QTest::mouseClick(OK(dialog), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Result(), int16_t{1});
        QVERIFY(dialog.Confirmed());
    }

    void closingAnotherWayAfterAChoiceIsNoConfirmation() {
        frmCondition dialog;
        dialog.SetTexts("T", "M", {"One", "Two"});
        dialog.show();
        Choose(dialog, 1);
        // Once an option is chosen, close() succeeds with Result 2 for index 1, but Confirmed
        // stays false because only OK sets it.
        QVERIFY(dialog.close());
        QCOMPARE(dialog.Result(), int16_t{2});
        QVERIFY(!dialog.Confirmed());
    }

    void activationClearsTheFirstOptionButKeepsTheChoice() {
        frmCondition dialog;
        dialog.SetTexts("T", "M", {"One", "Two"});
        dialog.show();
        Choose(dialog, 0);
        QEvent activate(QEvent::WindowActivate);
        // Activating the window unchecks option 0, yet OK stays enabled and the earlier choice
        // still yields Result 1.
        QApplication::sendEvent(&dialog, &activate);
        QVERIFY(!Option(dialog, 0)->isChecked());
        QVERIFY(OK(dialog)->isEnabled());
        QTest::mouseClick(OK(dialog), Qt::LeftButton);
        QCOMPARE(dialog.Result(), int16_t{1});
    }

    void withoutAnOptionItClosesAtOnceWithNoChoice() {
        frmCondition dialog;
        // No prompts: the response group is hidden and OK is enabled at once.
        dialog.SetTexts("", "", {});
        dialog.show();
        QVERIFY(!dialog.findChild<QGroupBox*>("grpResponse")->isVisible());
        QVERIFY(OK(dialog)->isEnabled());
        QTest::mouseClick(OK(dialog), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Result(), int16_t{0});

        // A second dialog checks that close() also works with no options, reporting 0.
        frmCondition closed;
        closed.SetTexts("", "", {});
        closed.show();
        QVERIFY(closed.close());
        QCOMPARE(closed.Result(), int16_t{0});
    }

    void theArrowPointerLastsWhileItIsOpen() {
        // The wait cursor pushed here lets the test see the dialog's own arrow on top and its
        // removal after OK.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        {
            frmCondition dialog;
            dialog.SetTexts("T", "M", {"One"});
            dialog.show();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            Choose(dialog, 0);
            QTest::mouseClick(OK(dialog), Qt::LeftButton);
            // The dialog popped only its own override, leaving the wait cursor in place.
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Pops the wait cursor so later cases start with no override.
        QGuiApplication::restoreOverrideCursor();
    }
};

QTEST_MAIN(tst_frmCondition)
#include "tst_frmCondition.moc"
