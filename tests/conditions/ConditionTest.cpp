/*
 * Runs the rules of the conditions fixture through whole weeks and through single passes. The
 * tests check which rules fire, on which day, in what order, and what each one writes to the
 * prompter and the status. A pass moves each rule that holds from conditions to fired, so fired
 * grows in firing order and no rule fires twice. Further tests cover diagnostics output, the
 * testing modes, the worker a scan binds, a dialog with no options, and reading a saved rule back,
 * including one stored with a syntax error.
 */
#include <gtest/gtest.h>

#include "runtime/Archive.h"
#include "tests/conditions/ConditionFixture.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

TEST(Condition, RulesFireOnceAtTheirBasisAndMoveToTheFiredList) {
    test::ConditionFixture f;
    EXPECT_TRUE(f.scripted.Questions().empty());  // the CR LF rule parsed cleanly
    f.scripted.AnswerCondition({2, true});         // rule 10: the second option
    // RunWeek uses days 0 to 4 for the daily passes and the week's end for the weekly pass, so the
    // weekly pass of week 1 runs at day 5 and that of week 2 at day 10.
    for (int week = 1; week <= 3; ++week) f.RunWeek(week);

    // Rule 13 adds no action, and each of the other four pushes one SETDIFFICULTY value; rule 10
    // fires first, so its value, 2, comes first.
    EXPECT_EQ(f.Ids(f.fired), (std::vector<int32_t>{10, 13, 12, 14, 11}));
    EXPECT_EQ(f.conditions.Count(), 0);
    EXPECT_EQ(f.actions, (std::vector<double>{2, 12, 14, 11}));  // rule 13 offered nothing: no action
    struct Fired { int16_t day, response; };
    // Rules 12 and 11 fire at the weekly passes of days 5 and 10. Rule 10 takes the scripted
    // second option, rule 13 with no prompts takes 0, and the rest take 1.
    const Fired expected[] = {{2, 2}, {4, 0}, {5, 1}, {7, 1}, {10, 1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.fired.Item(i + 1)->FiredDay(), expected[i].day) << i;
        EXPECT_EQ(f.fired.Item(i + 1)->Response(), expected[i].response) << i;
    }

    // Only rule 10 announces; the silent rule 12 keeps its announcement to itself.
    ASSERT_EQ(f.scripted.Questions().size(), 1u);
    EXPECT_EQ(f.scripted.Questions()[0].title, "Announcement");
    EXPECT_EQ(f.scripted.Questions()[0].text, "Trouble for Mary Ann Lee and <ACTIVE WORKER>.");

    const auto& dialogs = f.scripted.ConditionDialogs();
    // The three dialogs come from rules 10, 13 and 11, in firing order; the silent rules 12 and 14
    // open none.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].title, "Talk to Mary");
    EXPECT_EQ(dialogs[0].message, "Ann Lee asks for a word.");
    EXPECT_EQ(dialogs[0].prompts, (Strings{"Listen", "Ask Mary to wait", "Refuse"}));
    EXPECT_TRUE(dialogs[1].prompts.empty());
    EXPECT_EQ(dialogs[2].prompts, Strings{"Carry on"});  // a null second prompt hides the third

    // Each dialog writes its title and message, each starting with CR LF, and a response line
    // follows only when a prompt was chosen, so rule 13 writes none.
    EXPECT_EQ(f.status, (Strings{"\r\nTalk to Mary", "\r\nAnn Lee asks for a word.", "\r\nResponse: Ask Mary to wait\r\n",
                                 "\r\nNothing to choose", "\r\nNo prompt here.",
                                 "\r\nWeekly review", "\r\nThe week is done.", "\r\nResponse: Carry on\r\n"}));
}

TEST(Condition, RulesFiringInOnePassLeaveTheListTogetherAndTheRestKeepTheirOrder) {
    test::ConditionFixture f;
    f.project->SetCalendarTime(5);
    EvaluateConditionPass(f.conditions, f.fired, 0);  // the daily rules 10 and 13 hold
    EXPECT_EQ(f.Ids(f.fired), (std::vector<int32_t>{10, 13}));
    EXPECT_EQ(f.Ids(f.conditions), (std::vector<int32_t>{11, 12, 14}));
    f.project->SetCalendarTime(10);
    EvaluateConditionPass(f.conditions, f.fired, 1);  // the weekly rules 11 and 12 hold
    EXPECT_EQ(f.Ids(f.fired), (std::vector<int32_t>{10, 13, 11, 12}));
    EXPECT_EQ(f.Ids(f.conditions), std::vector<int32_t>{14});
}

TEST(Condition, ARuleWhoseResponseFailsHasLeftThePendingListWhenThePassEnds) {
    test::ConditionFixture f;
    f.scripted.AnswerCondition({1, true});  // rule 10: its response fails
    test::BuiltinOverride failing{"SetDifficulty", [](BuiltinCall&) -> bool {
        Raise(ErrorNumber::ObjectNotSet, "SETDIFFICULTY");  // not the rule's own fault: it propagates
    }};
    f.project->SetCalendarTime(5);
    // Rule 10 has already moved to fired when its response throws, so 11, 12, 13 and 14 stay
    // pending and rule 13, also due on day 5, is not tried in this pass.
    EXPECT_THROW(EvaluateConditionPass(f.conditions, f.fired, 0), RuntimeError);
    EXPECT_EQ(f.Ids(f.fired), std::vector<int32_t>{10});
    EXPECT_EQ(f.Ids(f.conditions), (std::vector<int32_t>{11, 12, 13, 14}));
    // The next pass goes on from there: rule 10 does not fire twice.
    EvaluateConditionPass(f.conditions, f.fired, 0);
    EXPECT_EQ(f.Ids(f.fired), (std::vector<int32_t>{10, 13}));
    EXPECT_EQ(f.Ids(f.conditions), (std::vector<int32_t>{11, 12, 14}));
}

TEST(Condition, DiagnosticsComeFirstWhenTheSettingIsOn) {
    test::ConditionFixture f;
    // With diagnostics on, each firing rule first writes its id, its trigger text and its comment,
    // then its dialog lines.
    CurrentSettings()->SetDiagnostics(true);
    f.RunWeek(1);
    f.RunWeek(2);
    ASSERT_GE(f.status.size(), 4u);
    EXPECT_EQ(Strings(f.status.begin(), f.status.begin() + 4),
              (Strings{"\r\nDialog Id: 10\r\n", "Trigger: DAYNUMBER() >= 2 AND MORALE(ANY) > 50\r\n",
                       "Reference: Morale note\r\n", "\r\nTalk to Mary"}));
    // A silent rule writes its diagnostics too, and nothing else; a null comment is empty.
    auto silent = std::find(f.status.begin(), f.status.end(), "\r\nDialog Id: 14\r\n");
    ASSERT_NE(silent, f.status.end());
    // Rule 14's trigger keeps the CR LF stored inside its text.
    EXPECT_EQ(Strings(silent, silent + 3),
              (Strings{"\r\nDialog Id: 14\r\n", "Trigger: DAYNUMBER()\r\n>= 7\r\n", "Reference: \r\n"}));
}

TEST(Condition, TheTestingOptionsDecideWhichRulesMayFire) {
    test::ConditionFixture f;
    // Mode 2 lets no rule fire in week 1; in mode 3, with 14 added to ConditionRange, week 2 fires
    // rule 14 alone.
    CurrentSettings()->SetConditionMode(2);
    f.RunWeek(1);
    EXPECT_EQ(f.fired.Count(), 0);
    CurrentSettings()->SetConditionMode(3);
    CurrentSettings()->ConditionRange()->Add(std::make_shared<IntObject>(int16_t{14}));
    f.RunWeek(2);
    EXPECT_EQ(f.Ids(f.fired), std::vector<int32_t>{14});
}

TEST(Condition, EvaluatingAtAnotherBasisLeavesTheActiveWorker) {
    test::ConditionFixture f;
    Condition& daily = *f.conditions.Item(1);
    daily.SetActiveEntity("Raj Patel");
    f.project->SetCalendarTime(0);
    EXPECT_FALSE(daily.Evaluate(1));
    EXPECT_EQ(daily.ActiveEntity(), "Raj Patel");
    // The second side of the AND is still evaluated when the first fails, and that is where the
    // worker gets bound.
    EXPECT_FALSE(daily.Evaluate(0));  // day 0: the relation fails, but the scan ran
    EXPECT_EQ(daily.ActiveEntity(), "Mary Ann Lee");
}

TEST(Condition, ADialogWithoutAnyOptionClosesWithNoChoiceAndRunsNothing) {
    test::ConditionFixture f;
    Condition orphan;  // no row in the scenario
    orphan.SetProject(f.project.get());
    orphan.SetId(99);
    orphan.SetAction1("SETDIFFICULTY(1)");
    // With no scenario row the dialog has an empty title and no prompts, so the response is 0,
    // action 1 never runs, and nothing is written to the status.
    orphan.Fire();
    ASSERT_EQ(f.scripted.ConditionDialogs().size(), 1u);
    EXPECT_EQ(f.scripted.ConditionDialogs()[0].title, "");
    EXPECT_TRUE(f.scripted.ConditionDialogs()[0].prompts.empty());
    EXPECT_EQ(orphan.Response(), 0);
    EXPECT_TRUE(f.actions.empty());
    EXPECT_TRUE(f.status.empty());
}

TEST(Condition, ARuleReadBackBehavesAsBeforeTheSave) {
    test::ConditionFixture f;
    f.scripted.AnswerCondition({3, true});
    f.RunWeek(1);
    const Condition& original = *f.fired.Item(1);
    ASSERT_EQ(original.Id(), 10);

    Condition copy;
    // Writing the copy back gives the original's bytes. The copy keeps response, fired day, worker
    // and comment, and its trigger and actions hold the same postfix tokens.
    test::ReadRecord(test::RecordBytes(original), copy);
    EXPECT_EQ(test::RecordBytes(copy), test::RecordBytes(original));
    EXPECT_EQ(copy.GetProject(), f.project.get());  // the current project, not a saved one
    EXPECT_EQ(copy.Response(), 3);
    EXPECT_EQ(copy.FiredDay(), 2);
    EXPECT_EQ(copy.ActiveEntity(), "Mary Ann Lee");
    EXPECT_EQ(copy.Comment(), "Morale note");
    EXPECT_EQ(test::Render(copy.TriggerObject().Tokens()), "DAYNUMBER 2 >= ANY MORALE 50 > AND");
    EXPECT_EQ(test::Render(copy.ActionObject(3).Tokens()), "3 SETDIFFICULTY");
    EXPECT_EQ(copy.ActionObject(2).Kind(), RuleExpression::ActionKind);
    // The session reader creates rules by their class name.
    EXPECT_EQ(CreateObjectByTypeName("Condition")->ClassName(), "Condition");
}

TEST(Condition, AStoredSyntaxErrorIsReportedAgainWithTheRulesId) {
    test::ConditionFixture f;
    Condition broken;
    broken.SetId(5);
    // SetTrigger on text that does not parse asks one question at once.
    broken.SetTrigger("QPI() ; 1");
    ASSERT_EQ(f.scripted.Questions().size(), 1u);
    Condition copy;
    // Reading the record parses the stored text again, so a second Trigger Syntax Error question
    // appears, this time with the rule's id.
    test::ReadRecord(test::RecordBytes(broken), copy);
    ASSERT_EQ(f.scripted.Questions().size(), 2u);
    EXPECT_EQ(f.scripted.Questions()[1].title, "Trigger Syntax Error");
    EXPECT_EQ(f.scripted.Questions()[1].text,
              "Syntax error found in Condition Id: 5 near character position 8.\r\n\r\n'QPI() ; 1'");
    EXPECT_TRUE(copy.HasSyntaxError());  // and the rule read back never holds
    EXPECT_FALSE(copy.Evaluate(0));
}

}  // namespace
}  // namespace qm
