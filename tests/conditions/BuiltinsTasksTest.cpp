/*
 * Exercises the task, defect and skill built-ins of the rule language against a loaded scenario.
 * Call hands back an Outcome for one built-in, and Action runs a response text and reports whether
 * it succeeded. Each test changes the scenario's project and then reads that same project back.
 * The checks therefore show both the value a built-in gives and what it leaves in tasks, the
 * dependency network, defect pools and the status lines, and failing calls are checked to leave
 * that state as it was.
 */
#include <gtest/gtest.h>

#include "conditions/BuiltinFrame.h"
#include "project/Defects.h"
#include "project/Task.h"
#include "project/TaskSkill.h"
#include "tests/conditions/BuiltinTestSupport.h"

namespace qm {
namespace {

using test::Num;
using test::Outcome;
using test::Str;

class TaskBuiltins : public test::BuiltinTest {
protected:
    // Each test gets a fresh scenario, so a delay or dependency set by one test does not carry
    // into the next.
    TaskBuiltins() { LoadScenario(); }
};

TEST_F(TaskBuiltins, TaskPercentCompleteFindsTheTaskByTheTextOfItsNumber) {
    // Task 3 passes through InProgress before Complete and then reads as 100, while task 4, left
    // alone, reads 0.
    project->Item("3")->SetState(Task::InProgress);
    project->Item("3")->SetState(Task::Complete);
    EXPECT_EQ(Call("TASKPERCENTCOMPLETE", {Num(3)}).Value().ToDouble(), 100.0);
    EXPECT_EQ(Call("TASKPERCENTCOMPLETE", {Num(4)}).Value().ToDouble(), 0.0);
    // 3.5 and 99 name no task, and the string "3" fails although its text matches, so only a
    // number argument is looked up; each failure leaves outcome.left empty.
    for (const TokenPtr& missing : {Num(3.5), Num(99), Str("3")}) {
        Outcome outcome = Call("TASKPERCENTCOMPLETE", {missing});
        EXPECT_TRUE(outcome.failed);
        EXPECT_TRUE(outcome.left.empty());
    }
}

TEST(TaskIdText, IsTheTextTheProgramShowsForTheNumber) {
    struct Case { double number; const char* text; };
    // Fifteen digits stay plain while 1e15 turns to exponent form, and negative zero prints as 0.
    const Case cases[] = {{12, "12"}, {-3, "-3"}, {0, "0"}, {-0.0, "0"}, {12.5, "12.5"},
                          {999999999999999, "999999999999999"}, {1e15, "1E+15"}, {1e20, "1E+20"}, {0.1, "0.1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TaskIdText(*Num(c.number)), c.text) << c.number;
        // Each case is also checked against NumberToText, so a task number and the number as the
        // program shows it give one text.
        EXPECT_EQ(TaskIdText(*Num(c.number)), NumberToText(c.number)) << c.number;
    }
    // A number token built from an int16_t gives the same text as one built from a double.
    EXPECT_EQ(TaskIdText(Token(Token::Number, int16_t{7})), "7");
}

TEST_F(TaskBuiltins, DefectPoolsAreFoundWhateverTheCase) {
    // Only the Code pool gets defects, so CODE and PROJECT both report 4 and NONE reports 0; a
    // numeric pool name fails.
    project->Defects()->DistributeDefects("Code", 4);
    struct Case { const char* pool; double defects; };
    for (const Case& c : {Case{"CODE", 4}, {"PROJECT", 4}, {"NONE", 0}})
        EXPECT_EQ(Call("DEFECTS", {Str(c.pool)}).Value().ToDouble(), c.defects) << c.pool;
    EXPECT_TRUE(Call("DEFECTS", {Num(1)}).failed);

    // 'code' finds the Code pool whatever its case, and 7.5 is stored as the whole number 8.
    EXPECT_TRUE(Action("SETRELEASECRITERIA('code', 7.5)"));
    EXPECT_EQ(project->Defects()->ReleaseCriteria("Code"), 8);
    // Setting NONE succeeds but leaves the Project pool's criteria at 10.
    EXPECT_TRUE(Action("SETRELEASECRITERIA('NONE', 3)"));
    EXPECT_EQ(project->Defects()->ReleaseCriteria("Project"), 10);
    // A numeric pool or a string value fails, and the 8 set for Code stays.
    EXPECT_TRUE(Call("SETRELEASECRITERIA", {Num(1), Num(3)}).failed);
    EXPECT_TRUE(Call("SETRELEASECRITERIA", {Str("CODE"), Str("3")}).failed);
    EXPECT_EQ(project->Defects()->ReleaseCriteria("Code"), 8);
}

TEST_F(TaskBuiltins, ModifyTaskSkillChangesARequirementOrAppendsOne) {
    // Items are numbered from 1; modifying skill 3 changes the second item in place and leaves
    // item 1 at its staffing of 1.0.
    const TaskSkillSet& skills = *project->Item("5")->Skills();  // skills 2 and 3
    EXPECT_TRUE(Action("MODIFYTASKSKILL(5, 3, 1.5)"));
    ASSERT_EQ(skills.Count(), 2);
    EXPECT_EQ(skills.Item(2)->PlannedStaffing(), 1.5);
    EXPECT_EQ(skills.Item(1)->PlannedStaffing(), 1.0);

    // Skill 1 is not on the task, so it is appended as item 3 with effort 0 and an empty TaskId.
    EXPECT_TRUE(Action("MODIFYTASKSKILL(5, 1, 2)"));
    ASSERT_EQ(skills.Count(), 3);
    EXPECT_EQ(skills.Item(3)->SkillId(), 1);
    EXPECT_EQ(skills.Item(3)->PlannedStaffing(), 2.0);
    EXPECT_EQ(skills.Item(3)->Effort(), 0.0);
    EXPECT_EQ(skills.Item(3)->TaskId(), "");

    // An unknown task or a string skill fails without adding an item, so the count stays 3.
    EXPECT_TRUE(Call("MODIFYTASKSKILL", {Num(99), Num(1), Num(1)}).failed);
    EXPECT_TRUE(Call("MODIFYTASKSKILL", {Num(5), Str("1"), Num(1)}).failed);
    EXPECT_EQ(skills.Count(), 3);
}

TEST_F(TaskBuiltins, DelayTaskWritesAndStoresItsReasonInSentenceCase) {
    project->SetCalendarTime(10);
    // Started at day 10 with 3 days, the delay covers days 10 through 13 and leaves 14 free; the
    // reason is written to the status with only its first letter in capitals.
    EXPECT_TRUE(Action("DELAYTASK(3, 3, 'waiting for PARTS')"));
    const Task& task = *project->Item("3");
    EXPECT_EQ(status, (std::vector<std::string>{"Waiting for parts"}));
    EXPECT_EQ(task.DelayReason(), "Waiting for parts");
    EXPECT_TRUE(task.IsDelayed(10));
    EXPECT_TRUE(task.IsDelayed(13));
    EXPECT_FALSE(task.IsDelayed(14));

    // A second delay replaces the first; an empty reason writes an empty line.
    project->SetCalendarTime(20);
    // From day 20 a one-day delay covers day 21 but not 22.
    EXPECT_TRUE(Action("DELAYTASK(3, 1, '')"));
    EXPECT_EQ(status.back(), "");
    EXPECT_EQ(task.DelayReason(), "");
    EXPECT_TRUE(task.IsDelayed(21));
    EXPECT_FALSE(task.IsDelayed(22));
}

TEST_F(TaskBuiltins, AnUnknownTaskFailsThroughTheRulesErrorPathChangingNothing) {
    // Task 6's predecessors are kept so the failed SETTASKDEPENDENCY can be shown to leave the
    // network alone.
    const std::vector<std::string> predecessors = project->Network().PredecessorIds("6");
    EXPECT_FALSE(Action("DELAYTASK(99, 3, 'late')"));
    EXPECT_FALSE(Action("SETTASKDEPENDENCY(99, '1', 2, 2)"));
    // Each failure adds one message naming the built-in and the missing task, writes no status
    // line and counts no scope change.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[0].find("DELAYTASK: there is no task 99."), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[1].find("SETTASKDEPENDENCY: there is no task 99."), std::string::npos) << Messages()[1];
    EXPECT_TRUE(status.empty());
    EXPECT_EQ(scopeChanges, 0);
    EXPECT_EQ(project->Network().PredecessorIds("6"), predecessors);
    // A string duration and a numeric predecessor list are refused as wrong argument types.
    EXPECT_TRUE(Call("DELAYTASK", {Num(3), Str("3"), Str("LATE")}).failed);
    EXPECT_TRUE(Call("SETTASKDEPENDENCY", {Num(6), Num(4), Num(0), Num(0)}).failed);
}

TEST_F(TaskBuiltins, SetTaskDependencyRefusesAMissingTaskOrACycleBeforeChangingAnything) {
    struct Case { const char* task; const char* action; const char* names; };
    // Each action is refused as a whole: '2, 99' fails on 99 although 2 exists, and a task may not
    // follow itself or any task that already follows it.
    const Case cases[] = {
        {"3", "SETTASKDEPENDENCY(3, '2, 99', 4, 4)", "cannot follow task 99: the project has no such task"},
        {"3", "SETTASKDEPENDENCY(3, '3', 4, 4)", "cannot follow task 3"},
        {"3", "SETTASKDEPENDENCY(3, '6', 4, 4)", "cannot follow task 6"},     // 6 follows 5, which follows 3
        {"2", "SETTASKDEPENDENCY(2, '1, 5', 4, 4)", "cannot follow task 5"},  // 5 follows 3 and 4, both after 2
    };
    for (const Case& c : cases) {
        const Task& task = *project->Item(c.task);
        // After each refusal the current and pending predecessor lists must both still equal the
        // saved list, the row must be unchanged, and exactly one message must be added.
        const std::vector<std::string> predecessors = project->Network().PredecessorIds(task.Id());
        const int16_t row = task.NetworkRow();
        const size_t shown = Messages().size();
        EXPECT_FALSE(Action(c.action)) << c.action;
        ASSERT_EQ(Messages().size(), shown + 1) << c.action;
        EXPECT_NE(Messages().back().find(c.names), std::string::npos) << Messages().back();
        EXPECT_EQ(project->Network().PredecessorIds(task.Id()), predecessors) << c.action;
        EXPECT_EQ(project->Network().PendingPredecessorIds(task.Id()), predecessors) << c.action;
        EXPECT_EQ(task.NetworkRow(), row) << c.action;
    }
    EXPECT_EQ(scopeChanges, 0);
    // The schedule can still be computed, as every later week does.
    EXPECT_NO_THROW(project->CalcCritcalPath());
    // A valid call after the refusals shows that none of them left the task half set.
    EXPECT_TRUE(Action("SETTASKDEPENDENCY(3, '1, 2', 0, 0)"));
}

TEST_F(TaskBuiltins, SetTaskDependencyReplacesThePredecessorsAndMovesTheTaskWhereAsked) {
    Task& task = *project->Item("6");
    const int16_t row = task.NetworkRow(), col = task.NetworkCol();
    // Row and column 0 keep the task where it was in the network, while the change still counts
    // once in scopeChanges.
    EXPECT_TRUE(Action("SETTASKDEPENDENCY(6, '3, 4', 0, 0)"));
    EXPECT_EQ(project->Network().PredecessorIds("6"), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(task.NetworkRow(), row);
    EXPECT_EQ(task.NetworkCol(), col);
    EXPECT_EQ(scopeChanges, 1);
    // Row 3 and column 6.5 place the task at row 3, column 6.
    EXPECT_TRUE(Action("SETTASKDEPENDENCY(6, '5', 3, 6.5)"));
    EXPECT_EQ(task.NetworkRow(), 3);
    EXPECT_EQ(task.NetworkCol(), 6);
}

}  // namespace
}  // namespace qm
