/*
 * Drives the rule-response dialog frmCondition with real clicks and key presses through QtTest. It
 * checks the dialog's fixed pixel layout, which options it shows for the prompts it gets, when it
 * lets itself close, the result and confirmation it reports, and the override cursor it holds
 * while open. A nested prompter replaces the platform prompter, so a two-week scenario run shows
 * the real dialog for each firing rule and answers it by clicking. That ties the dialog's Result
 * to the response each fired rule records. Widgets are looked up by object name, so renaming one
 * in the form breaks these tests.
 */
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "conditions/ui/frmCondition.h"
#include "tests/conditions/ConditionFixture.h"

using qm::frmCondition;

// QTEST_MAIN runs each private slot below as a separate test case.
class tst_frmCondition : public QObject {
    Q_OBJECT

    // Answers a firing rule's dialog as a learner would: the real dialog, a click on the given
    // option (or the last one offered, when fewer), a click on OK. Message boxes are answered
    // from the script.
    class DialogPrompter : public qm::ScriptedPrompter {
    public:
        // option is a zero-based index into the offered prompts; 2 asks for the third.
        explicit DialogPrompter(int option) : option_(option) {}
        qm::ConditionAnswer ConditionResponse(const std::string& title, const std::string& message,
                                              const std::vector<std::string>& prompts) override {
            frmCondition dialog;
            dialog.SetTexts(title, message, prompts);
            dialog.show();
            // Clamps the wanted option to the last prompt: option 2 with two prompts clicks index
            // 1, and with one prompt index 0. With no prompts nothing is clicked, and the OK click
            // then depends on the dialog enabling OK by itself.
            if (!prompts.empty()) Choose(dialog, std::min(option_, static_cast<int>(prompts.size()) - 1));
            QTest::mouseClick(OK(dialog), Qt::LeftButton);
            // The title and message are read after OK has hidden the dialog but while the object
            // still exists, so each entry records what was shown for that firing.
            shown.push_back({dialog.windowTitle(), dialog.findChild<QTextEdit*>("txtMessage")->toPlainText()});
            // Result is one-based, as the cases below show: index 0 gives 1, and 0 means no
            // choice.
            return {dialog.Result(), dialog.Confirmed()};
        }
        std::vector<std::pair<QString, QString>> shown;

    private:
        int option_;
    };

    // The option buttons are named rbResponse0, rbResponse1 and so on, so index is zero-based.
    static QRadioButton* Option(frmCondition& dialog, int index) {
        return dialog.findChild<QRadioButton*>(QString("rbResponse%1").arg(index));
    }
    // Clicks the option's indicator (a click beside a short caption is no click).
    static void Choose(frmCondition& dialog, int index) {
        QRadioButton* option = Option(dialog, index);
        // x = 8 lands on the indicator at the button's left edge, vertically centred, however long
        // the caption is.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
    static QPushButton* OK(frmCondition& dialog) { return dialog.findChild<QPushButton*>("OKButton"); }

private slots:
    void layoutInPixels() {
        frmCondition dialog;
        // Fixed pixel geometry of the form; any layout change in frmCondition must update these
        // numbers.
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
        // OK starts disabled before any texts are set.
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
        // Without a choice, both close() and Escape are refused: close() returns false and the
        // dialog stays visible.
        QVERIFY(!dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Result(), int16_t{0});

        // The options are exclusive: clicking index 2 and then 0 leaves only 0 checked, and the
        // result is 0 + 1 = 1.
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
        // A choice lets close() succeed and sets Result to 2 for index 1, but only the OK click
        // sets Confirmed.
        QVERIFY(dialog.close());
        QCOMPARE(dialog.Result(), int16_t{2});
        QVERIFY(!dialog.Confirmed());
    }

    void activationClearsTheFirstOptionButKeepsTheChoice() {
        frmCondition dialog;
        dialog.SetTexts("T", "M", {"One", "Two"});
        dialog.show();
        Choose(dialog, 0);
        // A WindowActivate event sent directly clears the check mark on option 0. The stored
        // choice, the enabled OK and the result of 1 all survive it.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &activate);
        QVERIFY(!Option(dialog, 0)->isChecked());
        QVERIFY(OK(dialog)->isEnabled());
        QTest::mouseClick(OK(dialog), Qt::LeftButton);
        QCOMPARE(dialog.Result(), int16_t{1});
    }

    void withoutAnOptionItClosesAtOnceWithNoChoice() {
        frmCondition dialog;
        // With no prompts, the response group is hidden and OK is enabled at once.
        dialog.SetTexts("", "", {});
        dialog.show();
        QVERIFY(!dialog.findChild<QGroupBox*>("grpResponse")->isVisible());
        QVERIFY(OK(dialog)->isEnabled());
        QTest::mouseClick(OK(dialog), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Result(), int16_t{0});

        // A second dialog shows that, with no options, close() also succeeds without a choice and
        // still reports 0.
        frmCondition closed;
        closed.SetTexts("", "", {});
        closed.show();
        QVERIFY(closed.close());
        QCOMPARE(closed.Result(), int16_t{0});
    }

    void aFiringRuleRunsTheActionChosenInTheDialog() {
        // Asks for the third option in every rule dialog shown during the run.
        DialogPrompter prompter(2);
        qm::test::ConditionFixture f(&prompter);
        // Runs weeks 1 and 2 of the condition fixture with this prompter in place, so each firing
        // rule's dialog is built, clicked and closed inside ConditionResponse.
        for (int week = 1; week <= 2; ++week) f.RunWeek(week);
        // Rule 10 took its third option; rule 13 offered none and closed at once; rule 11 its only one.
        QCOMPARE(prompter.shown.size(), size_t{3});
        QCOMPARE(prompter.shown[0].first, QString("Talk to Mary"));
        QCOMPARE(prompter.shown[0].second, QString("Ann Lee asks for a word."));
        // Fired rules count from 1. Item 1 offered at least three prompts, so min(2, n − 1) = 2
        // gives 3. Item 2 offered none, giving 0. Item 5 offered one, so min(2, 0) = 0 gives 1.
        QCOMPARE(f.fired.Item(1)->Response(), int16_t{3});
        QCOMPARE(f.fired.Item(2)->Response(), int16_t{0});
        QCOMPARE(f.fired.Item(5)->Response(), int16_t{1});
        // The list must match exactly and in order, so any change in which response a rule takes
        // shifts it.
        QCOMPARE(f.actions, (std::vector<double>{3, 12, 14, 11}));
        // The chosen response's caption must appear as one whole status entry, framed by CRLF
        // pairs.
        QVERIFY(std::find(f.status.begin(), f.status.end(), "\r\nResponse: Refuse\r\n") != f.status.end());
    }

    void theArrowPointerLastsWhileItIsOpen() {
        // Pushes a wait cursor first, so the test can see the dialog lay its own arrow over it and
        // remove it again.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        {
            frmCondition dialog;
            dialog.SetTexts("T", "M", {"One"});
            dialog.show();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            Choose(dialog, 0);
            QTest::mouseClick(OK(dialog), Qt::LeftButton);
            // After OK the wait cursor is back on top, so the dialog removed exactly the override
            // it added.
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Pops the wait cursor pushed above so nothing outside this case inherits it.
        QGuiApplication::restoreOverrideCursor();
    }
};

QTEST_MAIN(tst_frmCondition)
#include "tst_frmCondition.moc"
