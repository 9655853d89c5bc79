#include <gtest/gtest.h>

#include <optional>

#include "conditions/Condition.h"
#include "conditions/RuleOperators.h"
#include "platform/headless/ScriptedPrompter.h"
#include "runtime/RuntimeError.h"
#include "tests/conditions/RuleTestSupport.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

// Evaluates rules against stand-ins for a few built-ins: HASFIRED answers `hasFired` (and can
// be told to fail), WEEKNUMBER gives `week`, MORALE gives the null token for a worker nobody
// bound, SETDIFFICULTY records its argument.
class RuleEvaluation : public ::testing::Test {
protected:
    RuleEvaluation() { Platform().prompter = &prompter; }

    bool Trigger(const std::string& text) {
        rule.SetTrigger(text);
        return rule.Evaluate(0);
    }
    bool Action(const std::string& text) {
        rule.SetAction1(text);
        return rule.ActionObject(1).Evaluate();
    }

    ScriptedPrompter prompter;
    test::PlatformScope platform;
    Condition rule;
    bool hasFired = true;
    bool hasFiredFails = false;
    int hasFiredCalls = 0;
    double week = 1;
    std::optional<Variant> difficulty;

    test::BuiltinOverride hasFiredFake{"HasFired", [this](BuiltinCall& call) {
        ++hasFiredCalls;
        call.stack.Pop();
        call.stack.Pop();
        if (hasFiredFails) return true;
        call.stack.Push(std::make_shared<Token>(Token::Number, hasFired));
        return false;
    }};
    test::BuiltinOverride weekFake{"WeekNumber", [this](BuiltinCall& call) {
        call.stack.Push(std::make_shared<Token>(Token::Number, week));
        return false;
    }};
    test::BuiltinOverride moraleFake{"GetWorkerAttribute", [](BuiltinCall& call) {
        call.stack.Pop();
        call.stack.Push(Token::NullToken());
        return false;
    }};
    test::BuiltinOverride difficultyFake{"SetDifficulty", [this](BuiltinCall& call) {
        TokenPtr argument = call.stack.Pop();
        if (argument->Kind() != Token::Number) return true;
        difficulty = argument->Value();
        return false;
    }};
};

TEST_F(RuleEvaluation, OperatorFamiliesGiveTheirDocumentedResults) {
    struct Case { const char* trigger; bool result; };
    const Case cases[] = {
        // relations: numbers, texts by character code, a number below any text
        {"1 < 2", true}, {"2 < 1", false}, {"1 = 1", true}, {"1 <> 1", false}, {"2 >= 2", true},
        {"1 <= 0", false}, {"'A' < 'B'", true}, {"'b' > 'A'", true}, {"'abc' = 'ABC'", true},
        {"'AB' < 'ABC'", true}, {"5 < 'A'", true}, {"'A' < 5", false}, {"99999 > ''", false},
        {"TRUE = -1", true}, {"TRUE < 0", true}, {"ACTIVE = 'ACTIVE'", true}, {"ANY = 'ANY'", true},
        // a null operand, and FALSE, make any relation false, "<>" included
        {"FALSE = 0", false}, {"FALSE <> 1", false}, {"0 = 0", true}, {"MORALE(ACTIVE) = FALSE", false},
        {"MORALE(ACTIVE) <> 5", false}, {"MORALE(ACTIVE) < 5", false},
        // conjunctions work bit by bit on 32-bit integers
        {"TRUE AND FALSE", false}, {"TRUE OR FALSE", true}, {"1 AND 2", false}, {"1 OR 2", true},
        {"3 AND 2", true}, {"2.5 AND 2", true}, {"1.5 AND 1", false}, {"-1 AND 4", true},
        {"'5' AND 1", true}, {"MORALE(ACTIVE) OR 0", false},
        // NOT is the bit-wise complement and binds tighter than the relations
        {"NOT 0", true}, {"NOT 1", true}, {"NOT TRUE", false}, {"NOT FALSE", true},
        {"NOT 5 = -6", true}, {"NOT 1 = -2", true}, {"NOT MORALE(ACTIVE)", true}, {"NOT MORALE(ACTIVE) = -1", true},
        // precedence: AND before OR, relations before both
        {"1 OR 0 AND 0", true}, {"(1 OR 0) AND 0", false}, {"1 < 2 AND 2 < 1", false},
        {"1 < 2 OR 2 < 1 AND FALSE", true},
        // the trigger's own value
        {"5", true}, {"0", false}, {"'1'", true}, {"TRUE", true}, {"FALSE", false}, {"MORALE(ACTIVE)", false},
        {"WEEKNUMBER > 0", true}, {"WEEKNUMBER() >= 3 OR HASFIRED(12, 0)", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trigger(c.trigger), c.result) << c.trigger;
        EXPECT_TRUE(prompter.Questions().empty()) << c.trigger;
        prompter = ScriptedPrompter();
    }
}

TEST_F(RuleEvaluation, ArithmeticInActions) {
    struct Case { const char* action; double value; };
    const Case cases[] = {
        {"SETDIFFICULTY(7 - 2 * 3)", 1},
        {"SETDIFFICULTY(1 / 4 + 1)", 1.25},
        {"SETDIFFICULTY((1 + 2) * 3)", 9},
        {"SETDIFFICULTY(8 / 2 / 2)", 2},
        {"SETDIFFICULTY(8 - 2 - 2)", 4},
        // "-1" after a pending "*" is read as a number: 5 * 2 gives way to 2 * -1
        {"SETDIFFICULTY(5 * 2 - 1)", -2},
    };
    for (const auto& c : cases) {
        difficulty.reset();
        EXPECT_TRUE(Action(c.action)) << c.action;
        ASSERT_TRUE(difficulty) << c.action;
        EXPECT_DOUBLE_EQ(difficulty->ToDouble(), c.value) << c.action;
    }
    EXPECT_TRUE(prompter.Questions().empty());
}

TEST(RuleOperators, AFailingOperatorConsumesOnlyWhatItPopped) {
    Stack stack;
    Token minus(Token::Arithmetic, "-");
    stack.Push(std::make_shared<Token>(Token::Number, 1.0));
    EXPECT_TRUE(ArithmeticOp(minus, stack));  // one operand: nothing popped
    EXPECT_EQ(stack.Depth(), 1);
    stack.Push(std::make_shared<Token>(Token::KeywordTerm, "ACTIVE"));
    EXPECT_TRUE(ArithmeticOp(minus, stack));  // a keyword is no number: both consumed
    EXPECT_EQ(stack.Depth(), 0);
    stack.Push(std::make_shared<Token>(Token::Number, 1.0));
    stack.Push(std::make_shared<Token>(Token::Number, 0.0));
    EXPECT_TRUE(ArithmeticOp(Token(Token::Arithmetic, "/"), stack));  // division by zero pushes 0
    ASSERT_EQ(stack.Depth(), 1);
    EXPECT_EQ(stack.top()->Value().ToDouble(), 0.0);
    stack.Pop();
    stack.Push(std::make_shared<Token>(Token::Number, 1e308));
    stack.Push(std::make_shared<Token>(Token::Number, 10.0));
    EXPECT_EQ(test::ErrorOf([&] { ArithmeticOp(Token(Token::Arithmetic, "*"), stack); }), ErrorNumber::Overflow);
    EXPECT_TRUE(LogNegationOp(*std::make_unique<Stack>()));
    stack.Push(std::make_shared<Token>(Token::Number, 5.0));
    EXPECT_FALSE(LogNegationOp(stack));
    EXPECT_EQ(stack.top()->Value(), Variant(int32_t{-6}));  // an integer, not turned into a boolean
}

TEST_F(RuleEvaluation, FailuresShowTheEvaluationErrorOnceSayingWhy) {
    struct Case { const char* text; bool trigger; const char* reason; };
    const Case cases[] = {
        {"   ", true, "The trigger gives 0 values; it must give one."},
        {"HASFIRED(3, 0) HASFIRED(4, 0)", true, "The trigger gives 2 values; it must give one."},
        {"HASFIRED(3)", true, "HASFIRED takes 2 arguments; the rule gives it fewer."},
        {"1 AND", true, "The operator AND needs a value on each side."},
        {"NOT", true, "NOT has no value on its right."},
        {"SETDIFFICULTY(DIFFICULTY() / 0)", false, "The operator / divides by 0."},
        {"SETDIFFICULTY(1 / 0)", false, "The operator / divides by 0."},
        {"SETDIFFICULTY(TRUE + 1)", false, "The operator + takes numbers, not the keyword "},
        {"SETDIFFICULTY(1 + 'TEN')", false, "The operator + takes numbers, not the text 'TEN'."},
        {"SETMORALE(ACTIVE, -5)", false, "The operator - takes numbers, not the keyword ACTIVE."},
    };
    for (const auto& c : cases) {
        prompter = ScriptedPrompter();
        rule.SetId(31);
        bool result = c.trigger ? Trigger(c.text) : Action(c.text);
        EXPECT_FALSE(result) << c.text;
        ASSERT_EQ(prompter.Questions().size(), 1u) << c.text;
        const std::string& text = prompter.Questions()[0].text;
        EXPECT_EQ(prompter.Questions()[0].title, c.trigger ? "Trigger Evaluation Error" : "Response Action Evaluation Error");
        EXPECT_EQ(text.substr(0, 57), "Evaluation of Condition Id: 31 resulted in an error.\r\n\r\n'");
        EXPECT_EQ(text.substr(57, std::string(c.text).size() + 1), std::string(c.text) + "'");
        EXPECT_NE(text.find(std::string("'\r\n\r\n") + c.reason), std::string::npos) << text;
        // Evaluated again, it fails again without a second box.
        if (c.trigger) {
            EXPECT_FALSE(rule.Evaluate(0));
        }
        EXPECT_EQ(prompter.Questions().size(), 1u) << c.text;
    }
    // A product past the largest number is the rule's overflow, not the week's.
    std::string huge = "SETDIFFICULTY(1";
    for (int factor = 0; factor < 40; ++factor) huge += " * 99999999";
    prompter = ScriptedPrompter();
    EXPECT_FALSE(Action(huge + ")"));
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_NE(prompter.Questions()[0].text.find("The operator * stopped with run-time error 6: Overflow."),
              std::string::npos);
    // Setting the text again reports a new failure again.
    prompter = ScriptedPrompter();
    Trigger("1, 2");
    Trigger("1, 2");
    EXPECT_EQ(prompter.Questions().size(), 2u);
}

TEST_F(RuleEvaluation, AQueryRunsUnlessTheLeftOperandDecidesAndNothingIsLeftForTheNextEvaluation) {
    week = 1;
    EXPECT_FALSE(Trigger("WEEKNUMBER() > 3 AND HASFIRED(7, 0)"));
    EXPECT_EQ(hasFiredCalls, 0);  // passed over: false AND anything is false
    EXPECT_TRUE(Trigger("WEEKNUMBER() < 3 AND HASFIRED(7, 0)"));
    EXPECT_EQ(hasFiredCalls, 1);

    // A failed evaluation leaves the relation's value behind; the next one must not see it.
    rule.SetTrigger("1 = 1 AND HASFIRED(3, 0)");
    hasFiredFails = true;
    EXPECT_FALSE(rule.Evaluate(0));
    hasFiredFails = false;
    EXPECT_TRUE(rule.Evaluate(0));
    EXPECT_TRUE(rule.Evaluate(0));

    // An action's leftover values go too: "5 * 2 - 1" leaves the 5 below the argument.
    EXPECT_TRUE(Action("SETDIFFICULTY(5 * 2 - 1)"));
    EXPECT_TRUE(rule.ActionObject(1).Evaluate());
    EXPECT_EQ(prompter.Questions().size(), 1u);
}

TEST_F(RuleEvaluation, ARuleWithASyntaxErrorNeverHoldsAndRunsNothing) {
    struct Case { const char* trigger; const char* action; };
    const Case cases[] = {
        {"1 = 1 AND PLAYSCRIPT('X')", "SETDIFFICULTY(4)"},  // the clause before the error holds
        {"NOT -1", "SETDIFFICULTY(4)"},                     // operators pending at the error
        {"HASFIRED(3, 0) )", "SETDIFFICULTY(4)"},           // the built-in is listed before the error
        {"HASFIRED(3, 0) OR 'OPEN", "SETDIFFICULTY(4)"},
        {"HASFIRED(3, 0)", "SETDIFFICULTY(4))"},            // the action's built-in is listed too
        {"HASFIRED(3, 0)", "SETDIFFICULTY(4); QPI() > 1.5"},
    };
    for (const Case& c : cases) {
        prompter = ScriptedPrompter();
        hasFiredCalls = 0;
        difficulty.reset();
        rule.SetTrigger(c.trigger);
        rule.SetAction1(c.action);
        EXPECT_TRUE(rule.HasSyntaxError()) << c.trigger << " / " << c.action;
        EXPECT_FALSE(rule.Evaluate(0)) << c.trigger << " / " << c.action;
        // Run on its own, the broken expression runs none of the built-ins it lists.
        RuleExpression& broken = rule.TriggerObject().HasSyntaxError() ? rule.TriggerObject() : rule.ActionObject(1);
        EXPECT_FALSE(broken.Evaluate()) << broken.Source();
        EXPECT_EQ(hasFiredCalls, 0) << c.trigger;
        EXPECT_FALSE(difficulty.has_value()) << c.action;
        // Only the syntax error's box: nothing ran that could fail.
        ASSERT_EQ(prompter.Questions().size(), 1u) << c.trigger << " / " << c.action;
        EXPECT_EQ(prompter.Questions()[0].text.substr(0, 24), "Syntax error found in Co");
    }
    // A third response that does not parse keeps the whole rule from firing.
    rule.SetTrigger("HASFIRED(3, 0)");
    rule.SetAction1("SETDIFFICULTY(4)");
    rule.SetAction3("QPI() > 1.5");
    EXPECT_FALSE(rule.Evaluate(0));
    rule.SetAction3("");
    EXPECT_TRUE(rule.Evaluate(0));
}

TEST_F(RuleEvaluation, AValueThatIsNoNumberFailsTheRuleSayingWhyAndStillClearsTheStack) {
    struct Case { const char* trigger; const char* reason; };
    const Case cases[] = {
        {"ANY", "The trigger gives ANY, which is neither true nor false."},
        {"'ABC' AND 1", "The operator AND stopped with run-time error 13: Type mismatch."},
        {"NOT 'X'", "NOT stopped with run-time error 13: Type mismatch."},
        {"1 = 1 AND 'X'", "The operator AND stopped with run-time error 13: Type mismatch."},
    };
    for (const auto& c : cases) {
        prompter = ScriptedPrompter();
        EXPECT_FALSE(Trigger(c.trigger)) << c.trigger;
        ASSERT_EQ(prompter.Questions().size(), 1u) << c.trigger;
        EXPECT_NE(prompter.Questions()[0].text.find(c.reason), std::string::npos) << prompter.Questions()[0].text;
    }
    prompter = ScriptedPrompter();
    rule.SetTrigger("1 = 1");
    EXPECT_TRUE(rule.Evaluate(0));
    EXPECT_TRUE(prompter.Questions().empty());
}

TEST_F(RuleEvaluation, AnEmptyTextIsFalseWithoutABox) {
    EXPECT_FALSE(Trigger(""));
    EXPECT_FALSE(Action(""));
    EXPECT_TRUE(prompter.Questions().empty());
}

TEST_F(RuleEvaluation, ABuiltinWithoutAProcedureFailsThroughTheRulesErrorBox) {
    test::BuiltinOverride notThere{"QPI", {}};
    rule.SetId(4);
    EXPECT_FALSE(Trigger("QPI() > 1"));
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions()[0].text,
              "Evaluation of Condition Id: 4 resulted in an error.\r\n\r\n'QPI() > 1'\r\n\r\n"
              "The built-in function QPI is not available.");
}

}  // namespace
}  // namespace qm
