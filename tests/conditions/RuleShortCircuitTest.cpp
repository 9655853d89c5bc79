#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "project/Task.h"
#include "tests/conditions/BuiltinTestSupport.h"
#include "tests/conditions/RuleTestSupport.h"

namespace qm {
namespace {

// The fixture scenario's real built-ins, each call of the ones below counted on its way through.
class RuleShortCircuit : public test::BuiltinTest {
protected:
    RuleShortCircuit() { LoadScenario(); }

    // The procedure, counting its calls into `calls` before it runs.
    test::BuiltinOverride Counted(const std::string& procedure) {
        BuiltinProcedure real = ConditionFunctions::Register(procedure, nullptr);
        ConditionFunctions::Register(procedure, real);
        return test::BuiltinOverride(procedure, [this, procedure, real](BuiltinCall& call) {
            ++calls[procedure];
            return real(call);
        });
    }

    std::map<std::string, int> calls;
};

// The trigger's value, its boxes and the rule's bound worker are as if every operand ran; only
// HASFIRED, ONPROJECT and AVGOTASSIGNED written with arguments of their kinds,
// TASKPERCENTCOMPLETE of a task in the project and TASKMEMBER of a task not under way are passed
// over after a left operand that decides its AND or OR.
TEST_F(RuleShortCircuit, AnOperandIsPassedOverOnlyWhereRunningItCouldChangeNothing) {
    struct Case {
        const char* trigger;
        bool value;
        const char* runs;    // the counted built-ins that ran, by name in alphabetical order, once a call
        const char* box;     // the start of the reason the evaluation-error box gives; "" for none
        const char* bound;   // the rule's active worker afterwards; not looked at when null
    };
    const Case cases[] = {
        // passed over: false before AND, true before OR, the null token before AND
        {"1 = 0 AND HASFIRED(1, 0)", false, "", "", ""},
        {"1 = 1 OR HASFIRED(1, 0)", true, "", "", ""},
        {"MORALE('NOBODY') AND HASFIRED(1, 0)", false, "", "", ""},
        {"1 = 0 AND NOT (HASFIRED(1, 0) OR HASFIRED(2, 0)) AND ONPROJECT('Raj Patel')", false, "", "", ""},
        {"HASFIRED(1, 0) AND ONPROJECT('Raj Patel') AND AVGOTASSIGNED('Raj Patel', 1) > 6"
         " AND AVGOTASSIGNED(ACTIVE, 3) >= AVGOTASSIGNED('Raj Patel', 2) AND NOT HASFIRED(2, 0)",
         false, "HasFired", "", ""},
        {"1 = 0 AND HASFIRED(1, 0) OR HASFIRED(2, 0)", false, "HasFired", "", ""},
        // run: the left operand does not decide
        {"1 = 1 AND HASFIRED(1, 0)", false, "HasFired", "", ""},
        {"1 = 0 OR HASFIRED(1, 0)", false, "HasFired", "", ""},
        {"5 AND HASFIRED(1, 0)", false, "HasFired", "", ""},
        // run: an operand that can fail fails as before
        {"1 = 0 AND HASFIRED('1', 0)", false, "HasFired", "Argument 1 of HASFIRED must be a number.", ""},
        {"1 = 0 AND AVGOTASSIGNED('Raj Patel', 0) > 1", false, "AvgOTAssigned",
         "AVGOTASSIGNED needs a number of weeks above 0.", ""},
        // the most weeks AVGOTASSIGNED counts in 16 bits is passed over; one more overflows
        {"1 = 0 AND AVGOTASSIGNED('Raj Patel', 32768) > 1", false, "", "", ""},
        {"1 = 0 AND AVGOTASSIGNED('Raj Patel', 32769) > 1", false, "AvgOTAssigned",
         "AVGOTASSIGNED stopped with run-time error 6: Overflow.", ""},
        {"1 = 0 AND TASKPERCENTCOMPLETE(99) = 100", false, "TaskPercentComplete",
         "TASKPERCENTCOMPLETE: there is no task 99.", ""},
        {"1 = 0 AND 'X'", false, "", "The operator AND stopped with run-time error 13", ""},
        // TASKPERCENTCOMPLETE of a task in the project, TASKMEMBER of a task nobody can be
        // working on (it chooses nobody): passed over
        {"1 = 0 AND TASKPERCENTCOMPLETE(1) = 100", false, "", "", ""},
        {"1 = 0 AND NOT (TASKMEMBER(6, 1) OR TASKMEMBER(6, 2))", false, "", "", ""},
        // run: an operand with an effect has it as before
        {"1 = 0 AND TASKMEMBER(1, 1)", false, "TaskMember", "", "Dana O'Neil"},
        {"1 = 0 AND NOT (TASKMEMBER(6, 1) OR TASKMEMBER(1, 1))", false, "TaskMember TaskMember", "", "Dana O'Neil"},
        {"1 = 0 AND HASFIRED(1, 0) AND TASKMEMBER(1, 1) AND HASFIRED(2, 0)", false, "TaskMember", "", "Dana O'Neil"},
        {"1 = 0 AND TEAMMEMBER(1)", false, "FindTeamMember", "", "Dana O'Neil"},
        {"1 = 0 AND PROBABILITY(50)", false, "Probability", "", ""},
        {"FALSE AND NOT PROBABILITY(50)", false, "Probability", "", ""},  // NOT of an operand that draws
        // a trigger holding ANY passes over nothing
        {"MORALE(ANY) > 2 AND HASFIRED(1, 0)", false, "HasFired", "", nullptr},
    };
    const test::BuiltinOverride avgOTAssigned = Counted("AvgOTAssigned");
    const test::BuiltinOverride hasFired = Counted("HasFired");
    const test::BuiltinOverride probability = Counted("Probability");
    const test::BuiltinOverride teamMember = Counted("FindTeamMember");
    const test::BuiltinOverride taskMember = Counted("TaskMember");
    const test::BuiltinOverride taskPercent = Counted("TaskPercentComplete");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        calls.clear();
        prompter = ScriptedPrompter();
        EXPECT_EQ(Trigger(c.trigger), c.value);
        std::string runs;
        for (const auto& [procedure, count] : calls)
            for (int call = 0; call < count; ++call) runs += (runs.empty() ? "" : " ") + procedure;
        EXPECT_EQ(runs, c.runs);
        if (c.bound) {
            EXPECT_EQ(rule.ActiveEntity(), c.bound);
        }
        const std::vector<std::string> boxes = Messages();
        if (*c.box == '\0') {
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
        } else {
            EXPECT_EQ(boxes.size(), 1u);
            if (!boxes.empty()) {
                EXPECT_NE(boxes[0].find(std::string("'\r\n\r\n") + c.box), std::string::npos) << boxes[0];
            }
        }
    }
}

// A rule evaluated day after day sees a task that has come since its last evaluation: its
// TASKPERCENTCOMPLETE is run while the task is missing and passed over once it is there.
TEST_F(RuleShortCircuit, ATaskCheckFollowsTheTasksThatCome) {
    const test::BuiltinOverride taskPercent = Counted("TaskPercentComplete");
    rule.SetTrigger("1 = 0 AND TASKPERCENTCOMPLETE(7) = 100");
    EXPECT_FALSE(rule.Evaluate(0));
    EXPECT_EQ(calls["TaskPercentComplete"], 1);
    auto task = std::make_shared<Task>();
    task->SetId("7");
    project->AddTask(task);
    EXPECT_FALSE(rule.Evaluate(0));
    EXPECT_EQ(calls["TaskPercentComplete"], 1);
}

// Passing over leaves the value stack as running would: the trigger's next evaluation, and a
// trigger that leaves two values, come out the same.
TEST_F(RuleShortCircuit, APassedOverOperandLeavesTheStackAsRunningItWould) {
    rule.SetTrigger("1 = 0 AND HASFIRED(1, 0) OR 1 = 1");
    for (int evaluation = 0; evaluation < 3; ++evaluation) EXPECT_TRUE(rule.Evaluate(0));
    prompter = ScriptedPrompter();
    EXPECT_FALSE(Trigger("1 = 0 AND HASFIRED(1, 0) HASFIRED(2, 0)"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("The trigger gives 2 values; it must give one."), std::string::npos);
}

}  // namespace
}  // namespace qm
