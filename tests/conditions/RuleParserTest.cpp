/*
 * Tests the rule lexer and parser through their results. The lexer cases feed a text to
 * RuleLexer::Lexan one token at a time, then compare the rendered stream or the position where
 * reading stopped. The parser cases set a Condition's trigger or first response action and compare
 * the postfix tokens it keeps. Syntax errors are checked through a ScriptedPrompter installed as
 * the platform's prompter, which records each question asked. The position is a one-based
 * character index passed by reference, so after a refusal it tells how far reading got.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>

#include "conditions/Condition.h"
#include "conditions/RuleLexer.h"
#include "platform/headless/ScriptedPrompter.h"
#include "tests/conditions/RuleTestSupport.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

using test::Render;

// The tokens the lexer gives for a text, up to and including the end mark or the first error,
// with an empty operator stack.
std::string Lex(const std::string& text, int32_t kind, int16_t* stoppedAt = nullptr) {
    // The lexer takes the operator stack and the position by reference; starting at 1 makes stop
    // positions one-based, so "ANYBODY" (7 characters) stops at 8.
    Stack operators;
    int16_t position = 1;
    RuleLexer lexer(text, kind, position, operators);
    std::vector<TokenPtr> tokens;
    // Reads until the end mark or an error, so a refused text yields exactly one ERROR as the last
    // rendered token.
    do {
        tokens.push_back(lexer.Lexan());
    } while (tokens.back()->Kind() != Token::EndMark && tokens.back()->Kind() != Token::Error);
    if (stoppedAt) *stoppedAt = position;
    return Render(tokens);
}

// The kind decides which tokens the lexer accepts: per the cases below, ";" and arithmetic are
// refused in triggers, and relations and AND/NOT are refused in actions.
constexpr int32_t kTrigger = RuleExpression::TriggerKind;
constexpr int32_t kAction = RuleExpression::ActionKind;

TEST(RuleLexer, TokenStreams) {
    struct Case { const char* text; int32_t kind; const char* tokens; };
    // Per these cases, commas and whitespace between tokens are dropped, even inside a number ("3
    // 0" gives 30); everything from "!" on is skipped; string literals come out upper-cased; a
    // bare "-" reads as 0.
    const Case cases[] = {
        {"", kTrigger, "END"},
        {" , ,\t ", kTrigger, "END"},
        {"weeknumber()", kTrigger, "WEEKNUMBER ( ) END"},
        {"'Smith'", kTrigger, "'SMITH' END"},
        {"QPI() > 1.2 ! lower bound", kTrigger, "QPI ( ) > 1.2 END"},
        {"HASFIRED(3 0)", kTrigger, "HASFIRED ( 30 ) END"},
        {"HASFIRED(3,,0)", kTrigger, "HASFIRED ( 3 0 ) END"},
        {".5", kTrigger, "0.5 END"},
        {"5.", kTrigger, "5 END"},
        {"-.5", kTrigger, "-0.5 END"},
        {"-", kTrigger, "0 END"},
        {"ABC1", kAction, "ERROR"},
        {"MORALE(ANY)\t<\n= 50", kTrigger, "MORALE ( ANY ) <= 50 END"},
        {"MORALE(ANY)\r\n> 50\r\n", kTrigger, "MORALE ( ANY ) > 50 END"},
        {"MORALE(ANY) <> 50 OR NOT TRUE AND FALSE", kTrigger, "MORALE ( ANY ) <> 50 OR NOT TRUE AND FALSE END"},
        {"QPI() > -1", kTrigger, "QPI ( ) > -1 END"},
        {"SETMORALE(ACTIVE, 50); SETENERGY(ACTIVE, 50)", kAction,
         "SETMORALE ( ACTIVE 50 ) ; SETENERGY ( ACTIVE 50 ) END"},
        {"SETMORALE(ACTIVE, TRUE) SETENERGY(ACTIVE, FALSE)", kAction,
         "SETMORALE ( ACTIVE TRUE ) SETENERGY ( ACTIVE FALSE ) END"},
        {"PLAYSCRIPT('intro, part 1')", kAction, "PLAYSCRIPT ( 'INTRO, PART 1' ) END"},
        {"''", kTrigger, "'' END"},
        {"MORALE(ACTIVE)", kAction, "MORALE ( ACTIVE ) END"},
        {"MORALE(ACTIVE)", kTrigger, "MORALE ( ACTIVE ) END"},
    };
    // Streaming the text names the failing case, since one test covers them all.
    for (const auto& c : cases) EXPECT_EQ(Lex(c.text, c.kind), c.tokens) << c.text;
}

// Each refused text must end in ERROR with the position left where the lexer gave up; for an
// unterminated literal that is its length plus 2, so "'abc" gives 6.
TEST(RuleLexer, RefusalsStopAtTheDocumentedPosition) {
    struct Case { const char* text; int32_t kind; int16_t position; };
    const Case cases[] = {
        {"1.2.3", kTrigger, 5},             // the second point
        {"QPI() ; QPI()", kTrigger, 8},     // ";" in a trigger
        {"QPI() + 1", kTrigger, 8},         // arithmetic in a trigger
        {"QPI() * 1", kTrigger, 8},
        {"MORALE(ANY) =< 50", kTrigger, 15},  // wrong second character of a relation
        {"1 => 2", kTrigger, 5},
        {"1 == 2", kTrigger, 5},
        {"1 << 2", kTrigger, 5},
        {"1 >> 2", kTrigger, 5},
        {"1 <>= 2", kTrigger, 6},
        {"1 >== 2", kTrigger, 6},
        {"SETMORALE(ACTIVE, 1) > 2", kAction, 23},  // relation character in an action
        {"ANYBODY", kTrigger, 8},           // unknown name: the first character after it
        {"NOTE", kTrigger, 5},
        {"PLAYSCRIPT('x')", kTrigger, 11},  // a response-only function in a trigger
        {"QPI()", kAction, 4},              // a trigger-only function in an action
        {"ANY", kAction, 4},
        {"1 AND 2", kAction, 6},
        {"NOT 1", kAction, 4},
        {"'abc", kTrigger, 6},              // unterminated literal: length plus 2
        {"1 # 2", kTrigger, 4},             // a character that begins no token
    };
    for (const auto& c : cases) {
        int16_t position = 0;
        std::string tokens = Lex(c.text, c.kind, &position);
        // Only the end of the stream is checked, so tokens read before the refusal may precede
        // ERROR.
        EXPECT_EQ(tokens.substr(tokens.size() - 5), "ERROR") << c.text;
        EXPECT_EQ(position, c.position) << c.text;
    }
}

// The program runs under the user's locale, where the decimal separator may be a comma.
TEST(RuleLexer, ReadsThePointAsDecimalSeparatorWhateverTheLocale) {
    // The locale's name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The destructor puts the saved locale back on every exit, including GTEST_SKIP and failed
    // expectations.
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
    } restore{previous};
    bool commaLocale = false;
    // Common names of German and French locales, which use a decimal comma; the first one
    // installed is kept.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    if (!commaLocale) GTEST_SKIP() << "no locale with a decimal comma is installed (make test generates de_DE.UTF-8)";
    // "12 .5" reading as 12.5 shows that spaces inside a number are skipped here too; each value
    // is exact in binary, so EXPECT_EQ on doubles holds.
    for (const auto& [text, value] : {std::pair{"1.25", 1.25}, std::pair{"-.5", -0.5}, std::pair{"12 .5", 12.5}}) {
        Stack operators;
        int16_t position = 1;
        // Only the first token is read, because each text holds a single number.
        TokenPtr token = RuleLexer(text, kTrigger, position, operators).Lexan();
        EXPECT_EQ(token->Kind(), Token::Number) << text;
        EXPECT_EQ(token->Value().ToDouble(), value) << text;
    }
}

// Fixture whose Parse stores a text in a Condition and returns the expression the rule parsed from
// it, with syntax errors collected by the fixture's prompter.
class RuleParser : public ::testing::Test {
protected:
    RuleParser() { Platform().prompter = &prompter; }

    // SetId comes first because setting the text parses it, and the error message names the rule's
    // id (7 in the error cases below).
    RuleExpression& Parse(const std::string& text, int32_t kind, int32_t id = 12) {
        rule.SetId(id);
        if (kind == kTrigger) {
            rule.SetTrigger(text);
            return rule.TriggerObject();
        }
        rule.SetAction1(text);
        return rule.ActionObject(1);
    }

    ScriptedPrompter prompter;
    test::PlatformScope platform;
    Condition rule;
};

// Per these cases, AND binds tighter than OR, NOT binds tighter than a relation, parentheses
// override both, and an empty text gives an empty list.
TEST_F(RuleParser, PostfixLists) {
    struct Case { const char* text; int32_t kind; const char* postfix; };
    const Case cases[] = {
        {"MORALE(ANY) > 50 AND NOT HASFIRED(12, 0)", kTrigger, "ANY MORALE 50 > 12 0 HASFIRED NOT AND"},
        {"WEEKNUMBER() >= 3 OR QPI() > 1.2", kTrigger, "WEEKNUMBER 3 >= QPI 1.2 > OR"},
        {"SETMORALE(ACTIVE, MORALE(ACTIVE) + 10); PLAYSCRIPT('intro')", kAction,
         "ACTIVE ACTIVE MORALE 10 + SETMORALE 'INTRO' PLAYSCRIPT"},
        {"HASFIRED(3, 0) AND HASFIRED(4, 0)", kTrigger, "3 0 HASFIRED 4 0 HASFIRED AND"},
        {"NOT MORALE(ANY) > 50", kTrigger, "ANY MORALE NOT 50 >"},
        {"SETMORALE(ACTIVE, 50 - 10)", kAction, "ACTIVE 50 10 - SETMORALE"},
        {"SETMORALE(ACTIVE, 5 * 2 - 1)", kAction, "ACTIVE 5 2 -1 * SETMORALE"},
        {"SETMORALE(ACTIVE, 1 + 2 * 3 - 4 / 2)", kAction, "ACTIVE 1 2 3 -4 * 2 / + SETMORALE"},
        {"SETMORALE(ACTIVE, 1 + 6 / 3 - 4)", kAction, "ACTIVE 1 6 3 -4 / + SETMORALE"},
        {"SETMORALE(ACTIVE, 1 * 6 + 3 - 4)", kAction, "ACTIVE 1 6 * 3 -4 + SETMORALE"},
        {"WEEKNUMBER > 3", kTrigger, "WEEKNUMBER 3 >"},
        {"1 OR 2 AND 3", kTrigger, "1 2 3 AND OR"},
        {"(1 OR 2) AND 3", kTrigger, "1 2 OR 3 AND"},
        {"1 < 2 = TRUE", kTrigger, "1 2 < TRUE ="},
        {"SETMORALE(ACTIVE, 50) SETENERGY(ACTIVE, 60)", kAction, "ACTIVE 50 SETMORALE ACTIVE 60 SETENERGY"},
        {"", kTrigger, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Render(Parse(c.text, c.kind).Tokens()), c.postfix) << c.text;
    }
    // None of the texts above may raise a syntax error.
    EXPECT_TRUE(prompter.Questions().empty());
}

// Each text must raise exactly one question, titled by kind, that quotes the rule. For a
// parenthesis left open the position is the text's length plus 2: "ADDTASK(31" has 10 characters
// and reports 12.
TEST_F(RuleParser, SyntaxErrorsNameTheRuleAndThePosition) {
    struct Case { const char* text; int32_t kind; const char* title; int position; };
    const Case cases[] = {
        {"MORALE(ANY)) > 50", kTrigger, "Trigger Syntax Error", 13},
        {"PLAYSCRIPT('x')", kTrigger, "Trigger Syntax Error", 11},
        {"QPI() - 1 > 0", kTrigger, "Trigger Syntax Error", 8},
        {"HASFIRED(-1, 0)", kTrigger, "Trigger Syntax Error", 11},
        {"NOT -1", kTrigger, "Trigger Syntax Error", 6},
        {"QPI() > 1.5", kAction, "Response Action Syntax Error", 4},
        {"'abc", kTrigger, "Trigger Syntax Error", 6},
        // A parenthesis left open is found at the end of the text.
        {"(HASFIRED(3, 0)", kTrigger, "Trigger Syntax Error", 17},
        {"WEEKNUMBER() = 3 AND (1 = 1", kTrigger, "Trigger Syntax Error", 29},
        {"ADDTASK(31", kAction, "Response Action Syntax Error", 12},
        {"ADDTASK(7); SETMORALE(ACTIVE, 0.5", kAction, "Response Action Syntax Error", 35},
    };
    for (const auto& c : cases) {
        // A fresh prompter keeps the questions of earlier cases out of the count.
        prompter = ScriptedPrompter();
        Parse(c.text, c.kind, 7);
        ASSERT_EQ(prompter.Questions().size(), 1u) << c.text;
        EXPECT_EQ(prompter.Questions()[0].title, c.title);
        EXPECT_EQ(prompter.Questions()[0].text, "Syntax error found in Condition Id: 7 near character position " +
                                              std::to_string(c.position) + ".\r\n\r\n'" + c.text + "'");
    }
}

TEST_F(RuleParser, ARuleTextTooLongForTheReadingPositionIsASyntaxError) {
    // One character past MaxSourceLength yields an empty token list and a single syntax error.
    std::string text(RuleExpression::MaxSourceLength + 1, ' ');
    RuleExpression& expression = Parse(text, kTrigger);
    EXPECT_TRUE(expression.Tokens().empty());
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_NE(prompter.Questions()[0].text.find("near character position 32766."), std::string::npos);
    // The longest text that fits still parses.
    prompter = ScriptedPrompter();
    // MaxSourceLength characters in total, ending in a number, parse without a question.
    Parse(std::string(RuleExpression::MaxSourceLength - 1, ' ') + "1", kTrigger);
    EXPECT_TRUE(prompter.Questions().empty());
}

}  // namespace
}  // namespace qm
