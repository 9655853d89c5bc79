/*
 * Tests the evaluation stack and the tokens used by the rule evaluator. The stack pops last in,
 * first out, gives null results when empty, and enforces a fixed capacity with a runtime error.
 * Tokens take their precedence from kind and operator. The tests also check which tokens count as
 * the null token, and that a token survives a record round trip with its value's type intact.
 */
#include <gtest/gtest.h>

#include "conditions/Stack.h"
#include "conditions/Token.h"
#include "runtime/RuntimeError.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

TEST(Stack, PopsInReverseAndGivesNoObjectWhenEmpty) {
    Stack stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Depth(), 0);
    // Pop and top on an empty stack give a null pointer rather than throwing.
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.top(), nullptr);
    auto a = std::make_shared<Token>(Token::Number, 1.0);
    auto b = std::make_shared<Token>(Token::Number, 2.0);
    auto c = std::make_shared<Token>(Token::Number, 3.0);
    stack.Push(a);
    stack.Push(b);
    stack.Push(c);
    EXPECT_EQ(stack.top(), c);
    EXPECT_EQ(stack.Depth(), 3);
    EXPECT_EQ(stack.Pop(), c);
    EXPECT_EQ(stack.Pop(), b);
    EXPECT_EQ(stack.Pop(), a);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Depth(), 0);
}

TEST(Stack, RefusesThePushBeyondItsSixteenBitCount) {
    Stack stack;
    auto token = std::make_shared<Token>(Token::Number, 1.0);
    // The stack holds shared pointers, so pushing one token over and over is enough to reach the
    // capacity.
    for (int i = 0; i < Stack::Capacity; ++i) stack.Push(token);  // one token held many times
    try {
        stack.Push(token);
        FAIL() << "no overflow";
    } catch (const RuntimeError& error) {
        // The refused push throws the overflow error and leaves the depth at the capacity.
        EXPECT_EQ(error.Number(), ErrorNumber::Overflow);
    }
    EXPECT_EQ(stack.Depth(), Stack::Capacity);
}

TEST(Token, PrecedenceFollowsKindAndOperator) {
    struct Case { int32_t kind; Variant value; int16_t precedence; };
    // Ranks rise from OR through AND, relations, additive operators, multiplicative operators, NOT
    // and functions, up to brackets at 99. End marks, keyword terms and tokens of no kind all rank
    // 100.
    const Case cases[] = {
        {Token::Arithmetic, "-", 95}, {Token::Arithmetic, "+", 95}, {Token::Arithmetic, "/", 96},
        {Token::Arithmetic, "*", 96}, {Token::Conjunction, "OR", 92}, {Token::Conjunction, "AND", 93},
        {Token::Relation, "<>", 94},  {Token::Negation, "NOT", 97},   {Token::Function, "QPI", 98},
        {Token::OpenParen, {}, 99},   {Token::CloseParen, {}, 99},    {Token::EndMark, {}, 100},
        {Token::KeywordTerm, "ANY", 100}, {Token::None, {}, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(Token(c.kind, c.value).Precedence(), c.precedence) << c.kind;
}

TEST(Token, NullIsAKeywordEqualToZeroSoFalseCountsToo) {
    EXPECT_TRUE(Token::NullToken()->IsNull());
    // A keyword holding false is null. True, ANY, a zero number and an empty text are not.
    EXPECT_TRUE(Token(Token::KeywordTerm, false).IsNull());
    EXPECT_FALSE(Token(Token::KeywordTerm, true).IsNull());
    EXPECT_FALSE(Token(Token::KeywordTerm, "ANY").IsNull());
    EXPECT_FALSE(Token(Token::Number, 0.0).IsNull());
    EXPECT_FALSE(Token(Token::String, "").IsNull());
    Token token(Token::Relation, ">=");
    // MakeNull turns any token, here a relation, into the null term.
    token.MakeNull();
    EXPECT_TRUE(token.IsTerm());
    EXPECT_TRUE(token.IsNull());
}

TEST(Token, RecordKeepsKindAndTheValuesType) {
    for (const Token& token : {Token(Token::KeywordTerm, false), Token(Token::String, "SMITH"), Token(Token::Number, 1.25),
                               Token(Token::Number, int32_t{-6}), Token(Token::EndMark, {})}) {
        // Each token is written and read back. The cases cover a boolean, a text, a double, a
        // 32-bit integer and an empty value.
        Token copy = test::RoundTrip(token);
        EXPECT_EQ(copy.Kind(), token.Kind());
        EXPECT_EQ(copy.Value(), token.Value());  // a boolean stays a boolean, a text a text
    }
}

}  // namespace
}  // namespace qm
