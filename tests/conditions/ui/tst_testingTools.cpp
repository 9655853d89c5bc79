/*
 * Tests two rule-testing tools against a headless platform whose message boxes go to a scripted
 * prompter. The first is frmTestOptions, whose OK writes the rule-enable mode, the id list text
 * and its expanded ids, and the randomize and diagnostics switches into AppSettings, or refuses
 * with a message box. The second is frmValidate, which reports trigger expressions of a project's
 * pending rules that misuse ANY and ACTIVE. The options case opens several dialogs in turn on one
 * settings object, so each block starts from what the previous OK stored.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "conditions/Condition.h"
#include "conditions/ui/frmTestOptions.h"
#include "conditions/ui/frmValidate.h"
#include "platform/headless/ScriptedPrompter.h"
#include "runtime/AppSettings.h"
#include "runtime/Platform.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/PlatformScope.h"

using namespace qm;

class tst_testingTools : public QObject {
    Q_OBJECT

    static QRadioButton* Option(QWidget& w, int i) { return w.findChild<QRadioButton*>(QString("rbConditions%1").arg(i)); }
    // The id list field, enabled only while the listed-ids option is chosen.
    static QLineEdit* Ids(QWidget& w) { return w.findChild<QLineEdit*>("txtConditionRange"); }
    // Clicks at (8, 8), on the indicator, rather than at the widget's centre.
    static void Choose(QWidget& w, int i) { QTest::mouseClick(Option(w, i), Qt::LeftButton, {}, QPoint(8, 8)); }
    static void Click(QWidget& w, const char* name) { QTest::mouseClick(w.findChild<QPushButton*>(name), Qt::LeftButton); }
    // Flattens the stored id range into plain ints in stored order, for direct comparison.
    static std::vector<int> EnabledIds(const AppSettings& settings) {
        std::vector<int> ids;
        for (const auto& id : *settings.ConditionRange()) ids.push_back(id->Value());
        return ids;
    }

private slots:
    void enablesAllNoneOrListedRules() {
        // Message boxes go to the scripted prompter and are recorded instead of shown.
        test::PlatformScope scope;
        ScriptedPrompter prompter;
        Platform().prompter = &prompter;
        AppSettings settings;
        {
            frmTestOptions dialog(settings);
            dialog.show();
            // A fresh settings object opens on option 0 with the id field disabled.
            QVERIFY(Option(dialog, 0)->isChecked());
            QVERIFY(!Ids(dialog)->isEnabled());
            // Options 0, 1 and 2 store modes 1, 2 and 3, as the checks after each OK show; 2 is
            // the listed-ids mode.
            Choose(dialog, 2);
            QVERIFY(!Option(dialog, 0)->isChecked());
            QVERIFY(Ids(dialog)->isEnabled());
            // Ranges expand inclusively: 20-25 gives six ids, and with 2 and 5 that makes eight.
            Ids(dialog)->setText("2, 5, 20-25");
            // After this single toggle, Randomize reads false once OK has stored it.
            QTest::mouseClick(dialog.findChild<QCheckBox*>("chkRandomize"), Qt::LeftButton, {}, QPoint(8, 8));
            Click(dialog, "OKButton");
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(settings.ConditionMode(), 3);
        QCOMPARE(EnabledIds(settings), (std::vector<int>{2, 5, 20, 21, 22, 23, 24, 25}));
        // The text is kept exactly as typed, alongside the expanded ids.
        QCOMPARE(settings.ConditionRangeText(), std::string("2, 5, 20-25"));
        QVERIFY(!settings.Randomize());
        QVERIFY(settings.ConditionEnabled(21) && !settings.ConditionEnabled(6));

        // A wrong list, or one of more ids than there are (by repeats), stores nothing, not even
        // the switches, and keeps the dialog open.
        size_t boxes = 0;
        // Each pass also toggles diagnostics, and the check that follows shows the toggle was not
        // stored either.
        for (const char* wrong : {"25-20", "0-32766,0-32766"}) {
            frmTestOptions dialog(settings);
            dialog.show();
            QVERIFY(Option(dialog, 2)->isChecked());
            QCOMPARE(Ids(dialog)->text(), QString("2, 5, 20-25"));
            Ids(dialog)->setText(wrong);
            QTest::mouseClick(dialog.findChild<QCheckBox*>("chkDiagnostics"), Qt::LeftButton, {}, QPoint(8, 8));
            Click(dialog, "OKButton");
            QVERIFY(dialog.isVisible());
            // Each refused OK adds exactly one message box.
            QCOMPARE(prompter.Questions().size(), ++boxes);
            QCOMPARE(QString::fromStdString(prompter.Questions().back().title), QString("Condition Id Error"));
            QCOMPARE(QString::fromStdString(prompter.Questions().back().text),
                     QString("The condition ids entered contain one or more errors."));
            QVERIFY(!settings.Diagnostics());
            QCOMPARE(settings.ConditionRangeText(), std::string("2, 5, 20-25"));
            QCOMPARE(EnabledIds(settings).size(), size_t(8));
            // Cancel closes the dialog without storing anything.
            Click(dialog, "CancelButton");
        }
        {  // None keeps the list; so does All.
            frmTestOptions dialog(settings);
            dialog.show();
            // Option 1 stores mode 2.
            Choose(dialog, 1);
            Click(dialog, "OKButton");
        }
        QCOMPARE(settings.ConditionMode(), 2);
        // In this mode, even a listed id such as 21 reads as disabled, while the eight stored ids
        // stay.
        QVERIFY(!settings.ConditionEnabled(21));
        QCOMPARE(EnabledIds(settings).size(), size_t(8));
        frmTestOptions dialog(settings);
        dialog.show();
        Choose(dialog, 0);
        // Choosing All disables the field but keeps its text.
        QVERIFY(!Ids(dialog)->isEnabled());
        QCOMPARE(Ids(dialog)->text(), QString("2, 5, 20-25"));
        Click(dialog, "OKButton");
        QCOMPARE(settings.ConditionMode(), 1);
        // Mode 1 enables ids outside the list, such as 6.
        QVERIFY(settings.ConditionEnabled(6));
    }

    void validatorReportsTheRulesNotFiredYet() {
        test::RunFixture f;  // the fixture's own rules use neither keyword
        Project& project = *f.project;
        auto rule = [](int32_t id, const std::string& trigger) {
            auto condition = std::make_shared<Condition>();
            condition->SetId(id);
            condition->SetTrigger(trigger);
            return condition;
        };
        // Rule 7 uses ANY twice and ACTIVE before ANY, and gets one report line for each.
        project.Conditions()->Add(rule(7, "MORALE(ACTIVE) > 1 AND MORALE(ANY) > 5 AND MORALE(ANY) < 9"));
        // Rule 8 uses ANY once, with ACTIVE after it, so it is not reported.
        project.Conditions()->Add(rule(8, "MORALE(ANY) > 5 AND MORALE(ACTIVE) < 9"));
        // Rule 9 is among the fired rules, so the validator ignores it.
        project.FiredConditions()->Add(rule(9, "MORALE(ACTIVE) > 5"));
        frmValidate window;
        window.SetProject(&project);
        window.Validate();
        window.show();
        QCOMPARE(window.windowTitle(), QString("Validate Rules"));
        // Report lines end in CRLF, and the id follows two spaces.
        QCOMPARE(window.Report(),
                 QString("Multiple use of 'ANY' keyword in trigger expression for rule id  7\r\n"
                         "Use of 'ACTIVE' keyword before 'ANY' keyword in trigger expression for rule id  7\r\n"
                         "--Validation complete\r\n"));
        auto* results = window.findChild<QTextEdit*>("rtbResults");
        // The text edit shows the same report with plain newlines.
        QVERIFY(results->toPlainText().endsWith("--Validation complete\n"));
        window.resize(600, 400);
        // The results box fills the whole window after a resize.
        QCOMPARE(results->geometry(), QRect(0, 0, 600, 400));

        // With no project set, Validate reports only the completion line.
        frmValidate none;
        none.Validate();
        QCOMPARE(none.Report(), QString("--Validation complete\r\n"));
    }
};

QTEST_MAIN(tst_testingTools)
#include "tst_testingTools.moc"
