/*
 * Tests how an AgentCommand reads one script line into a postfix list and then plays it against a
 * host. Each case builds a fresh ScriptFixture, which records message box titles and texts and the
 * host calls made, then reads the line through test::Line and compares PostfixText. Parse tests
 * check which lines raise syntax or overflow boxes and what is put out before the error. Evaluate
 * tests check that a line plays as far as it was read, reports play failures in a box, and starts
 * each run with an empty stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "references/AgentCommand.h"
#include "tests/references/ScriptTestSupport.h"

namespace qm {
namespace {

using test::Line;
using test::PostfixText;

// The box titles expected when reading fails and when playing fails.
const std::string SyntaxBox = "Agent Script Syntax Error";
const std::string RuntimeBox = "Agent Script Runtime Error";

struct ParseCase {
    std::string source;
    std::string postfix;
    bool syntaxError;
};

// Names and keywords come out in upper case, while quoted text keeps its case. Spaces, tabs and
// carriage returns between tokens are skipped, and the comma between arguments may be left out.
// Digits split by a space join into one number, so "1 2" gives 12. TRUE and false become True and
// False, and FRMREPORTS2 reads as FRMREPORTS followed by the number 2.
TEST(AgentCommandParse, LinesBecomePostfixListsOrSyntaxErrors) {
    const std::vector<ParseCase> cases = {
        {R"(SPEAK("What would you like to do?"))", "3:What would you like to do? | 4:SPEAK", false},
        {R"(GESTUREFORM(FRMPLANNING, "Planning"))", "1:FRMPLANNING | 3:Planning | 4:GESTUREFORM", false},
        {"OPENWINDOW(FRMREPORTS) SELECTWINDOWTAB(FRMREPORTS, 2)",
         "1:FRMREPORTS | 4:OPENWINDOW | 1:FRMREPORTS | 2:2 | 4:SELECTWINDOWTAB", false},
        {"SECTIONSTART", "4:SECTIONSTART", false},
        {"openwindow frmreports", "1:FRMREPORTS | 4:OPENWINDOW", false},
        {"   ", "", false},
        {"\tOPENWINDOW\t(FRMAPP)", "1:FRMAPP | 4:OPENWINDOW", false},
        {"SPEAK(\"Hi\")\r", "3:Hi | 4:SPEAK", false},
        {"SPEAK(\r\"Hi\"\r)", "3:Hi | 4:SPEAK", false},
        {R"(GESTURETOOLBUTTON(3 "Planning"))", "2:3 | 3:Planning | 4:GESTURETOOLBUTTON", false},
        {R"(GESTURETOOLBUTTON(1 2, "x"))", "2:12 | 3:x | 4:GESTURETOOLBUTTON", false},
        {"SELECTWINDOWTAB(FRMREPORTS, .5) SELECTWINDOWTAB(FRMREPORTS, 5.)",
         "1:FRMREPORTS | 2:0.5 | 4:SELECTWINDOWTAB | 1:FRMREPORTS | 2:5 | 4:SELECTWINDOWTAB", false},
        {R"(ANIMATE("Wave", "Hi", TRUE) ANIMATE("Wave", "", false))",
         "3:Wave | 3:Hi | 1:True | 4:ANIMATE | 3:Wave | 3: | 1:False | 4:ANIMATE", false},
        {R"(SPEAK("Mixed Case kept"))", "3:Mixed Case kept | 4:SPEAK", false},
        {R"(SECTIONSTART SPEAK("Planning"))", "4:SECTIONSTART | 3:Planning | 4:SPEAK", false},
        // Syntax errors keep what was put out before the error.
        {"SPEAK(Hello)", "", true},
        {"SPEAK('Hello')", "", true},
        {R"(SPEAK("Hello)", "", true},
        {R"(SPEAK(("Hello"))", "3:Hello | 9: | 4:SPEAK", false},
        {R"(SPEAK("Hello")))", "3:Hello | 4:SPEAK", true},
        {"SELECTWINDOWTAB(FRMREPORTS, 1.2.3)", "1:FRMREPORTS", true},
        {"SELECTWINDOWTAB(FRMREPORTS, .)", "1:FRMREPORTS", true},
        {"OPENWINDOW(FRMREPORTS2)", "1:FRMREPORTS | 2:2 | 4:OPENWINDOW", false},
        {"OPENWINDOW(FRMNOWHERE)", "", true},
        {"SPEAK(\"x\") ; SPEAK(\"y\")", "3:x", true},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each case keeps boxes and calls from one case out of the next.
        test::ScriptFixture fixture;
        AgentCommand line = Line(c.source);
        EXPECT_EQ(PostfixText(line), c.postfix) << c.source;
        EXPECT_EQ(fixture.boxes.titles, c.syntaxError ? std::vector<std::string>{SyntaxBox} : std::vector<std::string>{})
            << c.source;
    }
}

TEST(AgentCommandParse, TheSyntaxBoxQuotesTheLine) {
    test::ScriptFixture fixture;
    Line("SPEAK(Hello)");
    ASSERT_EQ(fixture.boxes.texts.size(), 1u);
    // The box text quotes the whole source line in single quotes after a line break.
    EXPECT_EQ(fixture.boxes.texts[0], "Syntax error in script line: \n'SPEAK(Hello)'");
}

TEST(AgentCommandParse, LinesLongerThanTheLexerReachesAreSyntaxErrors) {
    test::ScriptFixture fixture;
    const std::string padding(AgentCommand::MaxLineLength - 9, ' ');
    // The command is 10 characters, and padding.substr(1) adds MaxLineLength - 10 spaces, so the
    // line is exactly MaxLineLength long. The full padding makes it one longer, and then nothing
    // at all is put out.
    AgentCommand longest = Line("SPEAK(\"x\")" + padding.substr(1));
    EXPECT_EQ(longest.Source().size(), AgentCommand::MaxLineLength);
    EXPECT_EQ(PostfixText(longest), "3:x | 4:SPEAK");
    EXPECT_TRUE(fixture.boxes.titles.empty());

    AgentCommand tooLong = Line("SPEAK(\"x\")" + padding);
    EXPECT_TRUE(tooLong.Postfix().empty());
    EXPECT_EQ(fixture.boxes.titles, std::vector<std::string>{SyntaxBox});
}

// A number whose whole part a double cannot hold is the overflow error, shown as the line is
// read; the line then plays as far as it was read. A fraction too small to hold reads as 0.
TEST(AgentCommandParse, NumbersBeyondADoubleAreOverflowErrors) {
    const std::string CentralBox = "Quillmarsh Error";
    const std::string nines(400, '9');
    const std::string zeros(400, '0');
    struct Case {
        std::string source;
        std::vector<std::string> boxes;  // reading, then playing
        std::vector<std::string> calls;
    };
    // A 1 followed by 309 zeros is 1e309, past a double's largest value of about 1.8e308, so the
    // box comes while reading. A fraction with 400 leading zeros reads as 0 with no box, and
    // leading zeros before a whole number are dropped. In the GESTURETOOLBUTTON case the digits
    // join into one huge number, and the SPEAK read before it still plays.
    const std::vector<Case> cases = {
        {"SELECTWINDOWTAB(FRMREPORTS, " + nines + ")", {CentralBox}, {}},
        {"SELECTWINDOWTAB(FRMREPORTS, " + nines + ".5) SHOWTOOLBAR", {CentralBox}, {}},
        {"SELECTWINDOWTAB(FRMREPORTS, 1" + std::string(309, '0') + ")", {CentralBox}, {}},
        {"SPEAK(" + nines + ")", {CentralBox}, {}},
        {"SPEAK(\"x\") GESTURETOOLBUTTON(9 9" + nines + " \"y\")", {CentralBox}, {"Speak 'x'"}},
        // Within a double's range: too large only for the tab number, as any such number.
        {"SELECTWINDOWTAB(FRMREPORTS, 1" + std::string(308, '0') + ")", {CentralBox}, {}},
        {"SELECTWINDOWTAB(FRMREPORTS, 40000)", {CentralBox}, {}},
        {"SELECTWINDOWTAB(FRMREPORTS, ." + zeros + "1)", {}, {"SelectWindowTab FRMREPORTS 0"}},
        {"SELECTWINDOWTAB(FRMREPORTS, " + zeros + "1)", {}, {"SelectWindowTab FRMREPORTS 1"}},
        {"SELECTWINDOWTAB(FRMREPORTS, " + zeros + ")", {}, {"SelectWindowTab FRMREPORTS 0"}},
    };
    for (const auto& c : cases) {
        test::ScriptFixture fixture;
        AgentCommand line = Line(c.source);
        // Evaluate runs even after a reading error, so each case checks the boxes from both
        // reading and playing.
        line.Evaluate(fixture.host);
        EXPECT_EQ(fixture.boxes.titles, c.boxes) << c.source;
        EXPECT_EQ(fixture.host.calls, c.calls) << c.source;
    }
    test::ScriptFixture fixture;
    Line("SELECTWINDOWTAB(FRMREPORTS, " + nines + ")");
    ASSERT_EQ(fixture.boxes.texts.size(), 1u);
    // Only the start of the box text is matched, since the line it quotes holds 400 nines.
    const std::string overflow = "Run-time error 6:\n\nOverflow in script line: \n'SELECTWINDOWTAB(FRMREPORTS, 999";
    EXPECT_NE(fixture.boxes.texts[0].find(overflow), std::string::npos)
        << fixture.boxes.texts[0];
}

// A line is a bookmark of a kind only when that keyword comes first. It waits on the agent only
// when its last command speaks, animates or gestures, so a SPEAK followed by OPENWINDOW does not
// wait.
TEST(AgentCommandLineTests, BookmarksAndWaitingLines) {
    struct Case {
        std::string source;
        bool section;
        bool conclusion;
        bool waits;
    };
    const std::vector<Case> cases = {
        {"SECTIONSTART", true, false, false},
        {"SCRIPTCONCLUSION", false, true, false},
        {R"(SECTIONSTART SPEAK("Planning"))", true, false, true},
        {R"(SPEAK("x") SECTIONSTART)", false, false, false},
        {R"(OPENWINDOW(FRMREPORTS) SPEAK("x"))", false, false, true},
        {R"(SPEAK("x") OPENWINDOW(FRMREPORTS))", false, false, false},
        {R"(ANIMATE("Wave", "x"))", false, false, true},
        {R"(GESTURETOOLBUTTON(1, "x"))", false, false, true},
        {R"(GESTUREFORM(FRMAPP, "x"))", false, false, true},
        {R"(GESTURECONTROL(FRMREPORTS_TABREPORTS, "x"))", false, false, true},
        {"MOVETOFORM(FRMREPORTS)", false, false, false},
        {"   ", false, false, false},
    };
    for (const auto& c : cases) {
        test::ScriptFixture fixture;
        AgentCommand line = Line(c.source);
        EXPECT_EQ(line.IsBookmark(AgentCommand::SectionStart), c.section) << c.source;
        EXPECT_EQ(line.IsBookmark(AgentCommand::ScriptConclusion), c.conclusion) << c.source;
        EXPECT_FALSE(line.IsBookmark(2)) << c.source;
        EXPECT_EQ(line.IsAgentRequest(), c.waits) << c.source;
    }
}

// An unterminated string puts out nothing, so playing succeeds with no call. SPEAK(("Hello"))
// reads without a box, but its extra entry makes playing fail with no call made. A trailing ")"
// raises a syntax box, yet the SPEAK read before it still plays.
TEST(AgentCommandEvaluate, PartlyParsedLinesPlayAsFarAsTheyWereRead) {
    struct Case {
        std::string source;
        bool succeeds;
        std::vector<std::string> calls;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        {"   ", true, {}, {}},
        {R"(SPEAK("Hello)", true, {}, {SyntaxBox}},
        {R"(SPEAK(("Hello"))", false, {}, {RuntimeBox}},
        {R"(SPEAK("Hello")))", true, {"Speak 'Hello'"}, {SyntaxBox}},
        {R"(OPENWINDOW(FRMREPORTS) SELECTWINDOWTAB(FRMREPORTS, 2))", true,
         {"ActivateWindow FRMREPORTS", "SelectWindowTab FRMREPORTS 2"}, {}},
    };
    for (const auto& c : cases) {
        test::ScriptFixture fixture;
        AgentCommand line = Line(c.source);
        EXPECT_EQ(line.Evaluate(fixture.host), c.succeeds) << c.source;
        EXPECT_EQ(fixture.host.calls, c.calls) << c.source;
        EXPECT_EQ(fixture.boxes.titles, c.boxes) << c.source;
    }
}

TEST(AgentCommandEvaluate, TheRuntimeBoxQuotesTheLine) {
    test::ScriptFixture fixture;
    // SPEAK() reads without an argument, so it fails only when played.
    AgentCommand line = Line("SPEAK()");
    EXPECT_FALSE(line.Evaluate(fixture.host));
    ASSERT_EQ(fixture.boxes.texts.size(), 1u);
    EXPECT_EQ(fixture.boxes.texts[0], "Evaluation error in script line: \n'SPEAK()'");
}

TEST(AgentCommandEvaluate, AnEmptyLineFails) {
    test::ScriptFixture fixture;
    // A default-constructed command holds no postfix list, and Evaluate reports failure for it.
    AgentCommand line;
    EXPECT_FALSE(line.Evaluate(fixture.host));
}

// A failed line is run again when the learner continues: values the first run left on the
// stack must not become the arguments of the second.
TEST(AgentCommandEvaluate, EachRunStartsWithAnEmptyStack) {
    test::ScriptFixture fixture;
    // ANIMATE with one argument fails after SPEAK has played. The second run plays SPEAK again and
    // fails the same way, so no leftover value has shifted its arguments.
    AgentCommand line = Line(R"(SPEAK("a") ANIMATE("Wave"))");
    EXPECT_FALSE(line.Evaluate(fixture.host));
    EXPECT_FALSE(line.Evaluate(fixture.host));
    EXPECT_EQ(fixture.host.calls, (std::vector<std::string>{"Speak 'a'", "Speak 'a'"}));
    EXPECT_EQ(fixture.boxes.titles, (std::vector<std::string>{RuntimeBox, RuntimeBox}));
}

}  // namespace
}  // namespace qm
