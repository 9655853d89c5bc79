/*
 * Checks the table of rule-language built-ins. The tests cover which names each list accepts, what
 * Find returns for a name, how FunctionDispatch hands a call to the procedure registered for it,
 * and that Register refuses procedures the table does not name. Overrides stand in for the
 * registered procedures, so a test can see the BuiltinCall each one receives.
 */
#include <gtest/gtest.h>

#include <set>

#include "conditions/Condition.h"
#include "runtime/RuntimeError.h"
#include "tests/conditions/RuleTestSupport.h"

namespace qm {
namespace {

TEST(ConditionFunctions, TheTwoListsHoldSeventyTwoNames) {
    int trigger = 0, action = 0, both = 0;
    std::set<std::string_view> names;
    // Every name must be in at least one list: 46 trigger names plus 43 response names, less the
    // 17 in both, gives the 72 distinct names.
    for (const auto& row : ConditionFunctions::Table()) {
        names.insert(row.name);
        bool inTrigger = ConditionFunctions::IsLegalTriggerFunction(row.name);
        bool inAction = ConditionFunctions::IsLegalResponseFunction(row.name);
        EXPECT_TRUE(inTrigger || inAction) << row.name;
        trigger += inTrigger;
        action += inAction;
        both += inTrigger && inAction;
    }
    EXPECT_EQ(names.size(), 72u);
    EXPECT_EQ(trigger, 46);
    EXPECT_EQ(action, 43);
    EXPECT_EQ(both, 17);
}

TEST(ConditionFunctions, NamesMatchExactlyAndByList) {
    EXPECT_TRUE(ConditionFunctions::IsLegalResponseFunction("PLAYSCRIPT"));
    EXPECT_FALSE(ConditionFunctions::IsLegalTriggerFunction("PLAYSCRIPT"));
    EXPECT_TRUE(ConditionFunctions::IsLegalTriggerFunction("QPI"));
    EXPECT_FALSE(ConditionFunctions::IsLegalResponseFunction("QPI"));
    EXPECT_TRUE(ConditionFunctions::IsLegalTriggerFunction("MORALE"));
    EXPECT_TRUE(ConditionFunctions::IsLegalResponseFunction("MORALE"));
    // Lookup is exact, so a lower-case name or a shortened name is not accepted.
    EXPECT_FALSE(ConditionFunctions::IsLegalTriggerFunction("morale"));
    EXPECT_FALSE(ConditionFunctions::IsLegalTriggerFunction("MORAL"));

    // Find gives the table row: the procedure to call, its code, its argument count, its worker
    // argument kind, its calling form and whether it leaves a result.
    const BuiltinFunction* energy = ConditionFunctions::Find("ENERGY");
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->procedure, "GetWorkerAttribute");
    EXPECT_EQ(energy->code, 2);
    EXPECT_EQ(energy->arguments, 1);
    EXPECT_EQ(energy->worker, WorkerArgument::NameActiveOrAny);
    const BuiltinFunction* overtime = ConditionFunctions::Find("SETOVERTIMEHOURS");
    ASSERT_NE(overtime, nullptr);
    EXPECT_EQ(overtime->code, 10);
    EXPECT_EQ(overtime->form, CallingForm::SetWorkerAttribute);
    EXPECT_FALSE(overtime->hasResult);
    EXPECT_EQ(ConditionFunctions::Find("SETTASKDEPENDENCY")->arguments, 4);
}

TEST(ConditionFunctions, DispatchHandsOverCodeAndArgumentsAndChecksTheDepthFirst) {
    Condition rule;
    Stack stack;
    std::vector<TokenPtr> tokens{std::make_shared<Token>(Token::KeywordTerm, "ACTIVE"),
                                 std::make_shared<Token>(Token::Function, "MORALE")};
    int16_t position = 2;
    int calls = 0;
    test::BuiltinOverride attribute{"GetWorkerAttribute", [&](BuiltinCall& call) {
        ++calls;
        EXPECT_EQ(call.function.code, 3);
        EXPECT_EQ(call.tokens, &tokens);
        EXPECT_EQ(*call.position, 2);
        EXPECT_EQ(&call.rule, &rule);
        call.stack.Pop();
        call.stack.Push(std::make_shared<Token>(Token::Number, 40.0));
        return false;
    }};
    Token morale(Token::Function, "MORALE");
    // With nothing on the stack MORALE has no argument, so dispatch returns true, the refusal,
    // without calling the procedure.
    EXPECT_TRUE(ConditionFunctions::FunctionDispatch(morale, stack, tokens, position, rule));  // no argument there
    EXPECT_EQ(calls, 0);
    stack.Push(tokens[0]);
    // With ACTIVE pushed, the procedure gets MORALE's code 3, the token list, the position and the
    // rule, and the 40 it pushes becomes the result.
    EXPECT_FALSE(ConditionFunctions::FunctionDispatch(morale, stack, tokens, position, rule));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stack.Pop()->Value().ToDouble(), 40.0);

    // HASFIRED with one value of its two fails without taking it.
    test::BuiltinOverride hasFired{"HasFired", [&](BuiltinCall&) { return ++calls, false; }};
    stack.Push(std::make_shared<Token>(Token::Number, 3.0));
    // The depth check comes before the call, so calls stays 1 and the one pushed value stays on
    // the stack.
    EXPECT_TRUE(ConditionFunctions::FunctionDispatch(Token(Token::Function, "HASFIRED"), stack, tokens, position, rule));
    EXPECT_EQ(stack.Depth(), 1);
    EXPECT_EQ(calls, 1);

    // Plain procedures get neither the list nor the position.
    test::BuiltinOverride week{"WeekNumber", [&](BuiltinCall& call) {
        EXPECT_EQ(call.tokens, nullptr);
        EXPECT_EQ(call.position, nullptr);
        return false;
    }};
    EXPECT_FALSE(ConditionFunctions::FunctionDispatch(Token(Token::Function, "WEEKNUMBER"), stack, tokens, position, rule));
    // A name that is no built-in, and an open parenthesis, are refused.
    EXPECT_TRUE(ConditionFunctions::FunctionDispatch(Token(Token::Function, "NOSUCH"), stack, tokens, position, rule));
    EXPECT_TRUE(ConditionFunctions::FunctionDispatch(Token(Token::OpenParen, {}), stack, tokens, position, rule));
}

TEST(ConditionFunctions, RegisteringAProcedureTheTableDoesNotNameIsRefused) {
    try {
        // Register throws InvalidArgument rather than accepting a procedure the table has no row
        // for.
        ConditionFunctions::Register("NoSuchProcedure", [](BuiltinCall&) { return false; });
        FAIL() << "accepted";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), ErrorNumber::InvalidArgument);
    }
}

}  // namespace
}  // namespace qm
