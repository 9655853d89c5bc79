/*
 * Tests the calendar and session built-ins: WEEKNUMBER and DAYNUMBER against the project's
 * calendar day, DAYOFWEEK, PERCENTCOMPLETE and DIFFICULTY as they are read, SETDIFFICULTY's
 * clamping and rounding, SETAUTOPILOT's truth-value argument, CONCLUDE, and PLAYSCRIPT with and
 * without shell services. Most cases call a built-in directly through Call. Where the rule text
 * matters (calls without parentheses, a nested DIFFICULTY, the wording of the error box), they go
 * through Action or Trigger. PlayScriptBuiltin clears the script request log at both ends and
 * uninstalls its shell in the destructor, because the log singleton and the installed shell
 * outlive a single test.
 */
#include <gtest/gtest.h>

#include "conditions/ScriptRequestLog.h"
#include "conditions/ShellServices.h"
#include "runtime/AppSettings.h"
#include "simulation/CurrentSession.h"
#include "tests/conditions/BuiltinTestSupport.h"

namespace qm {
namespace {

using test::Keyword;
using test::Num;
using test::Outcome;
using test::Str;

class CalendarBuiltins : public test::BuiltinTest {};

TEST_F(CalendarBuiltins, WeekAndDayFollowTheCalendar) {
    // The cases follow week = day / 5 + 1 in integer division: day 9 gives 1 + 1 = 2, and day
    // 32766 gives 6553 + 1 = 6554.
    struct Case { int16_t day; int16_t week; };
    // Days 0 to 4 are week 1; day 5 starts week 2; the weekly rules after week 2 see day 10.
    for (const Case& c : {Case{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {32766, 6554}}) {
        project->SetCalendarTime(c.day);
        const Variant week = Call("WEEKNUMBER", {}).Value();
        EXPECT_EQ(week.Type(), VarType::Integer) << c.day;
        EXPECT_EQ(week.ToInt16(), c.week) << c.day;
        const Variant day = Call("DAYNUMBER", {}).Value();
        EXPECT_EQ(day.Type(), VarType::Integer);
        EXPECT_EQ(day.ToInt16(), c.day);
    }
    project->SetCalendarTime(7);
    // Both names work in a trigger with or without an empty argument list.
    EXPECT_TRUE(Trigger("WEEKNUMBER = 2 AND DAYNUMBER() = 7"));
}

TEST_F(CalendarBuiltins, DayOfWeekProgressAndDifficultyAreReadAsTheyAre) {
    const Variant weekday = Call("DAYOFWEEK", {}).Value();
    // DAYOFWEEK pushes a Long, while WEEKNUMBER and DAYNUMBER push Integer; the test pins each
    // type.
    EXPECT_EQ(weekday.Type(), VarType::Long);
    EXPECT_EQ(weekday.ToInt32(), 0);  // a new session before its first week
    LoadScenario();
    const Variant progress = Call("PERCENTCOMPLETE", {}).Value();
    EXPECT_EQ(progress.Type(), VarType::Double);
    EXPECT_EQ(progress.ToDouble(), project->PercentComplete());
    const Variant level = Call("DIFFICULTY", {}).Value();
    EXPECT_EQ(level.Type(), VarType::Integer);
    // 5 is the level the settings hold when this test starts.
    EXPECT_EQ(level.ToInt16(), 5);
}

TEST_F(CalendarBuiltins, SetDifficultyKeepsTheLevelWithinOneToTenRoundingHalfToEven) {
    struct Case { double given; int16_t stored; };
    // Halves go to even: 2.5 stores 2 and 3.5 stores 4. Values outside 1 to 10 end at the nearest
    // bound, so -3 stores 1 and 10.6 stores 10.
    for (const Case& c : {Case{0, 1}, {-3, 1}, {11, 10}, {2.5, 2}, {3.5, 4}, {7, 7}, {10.6, 10}, {0.6, 1}}) {
        EXPECT_FALSE(Call("SETDIFFICULTY", {Num(c.given)}).failed);
        EXPECT_EQ(CurrentSettings()->Difficulty(), c.stored) << c.given;
    }
    Outcome text = Call("SETDIFFICULTY", {Str("5")});
    EXPECT_TRUE(text.failed);
    // The refused text is still popped, and the level keeps the 1 left by the last case.
    EXPECT_TRUE(text.left.empty());  // the argument is consumed
    EXPECT_EQ(CurrentSettings()->Difficulty(), 1);

    // DIFFICULTY may be written in actions too: one level up, but never past 10.
    CurrentSettings()->SetDifficulty(9);
    // From 9, one up gives 10. The second call asks for 11, which is held at 10.
    EXPECT_TRUE(Action("SETDIFFICULTY(DIFFICULTY + 1)"));
    EXPECT_EQ(CurrentSettings()->Difficulty(), 10);
    EXPECT_TRUE(Action("SETDIFFICULTY(DIFFICULTY + 1)"));
    EXPECT_EQ(CurrentSettings()->Difficulty(), 10);
}

TEST_F(CalendarBuiltins, SetAutopilotTakesOnlyTrueOrFalse) {
    EXPECT_TRUE(Action("SETAUTOPILOT(TRUE)"));
    EXPECT_TRUE(CurrentSettings()->Autopilot());
    EXPECT_TRUE(Action("SETAUTOPILOT(FALSE)"));
    EXPECT_FALSE(CurrentSettings()->Autopilot());

    // ACTIVE is a keyword but no truth value: the rule's error box, the setting unchanged.
    CurrentSettings()->SetAutopilot(true);
    // A failing built-in makes Action return false and shows one box: the rule id, the action text
    // in quotes, and the built-in's reason, separated by blank CRLF lines.
    EXPECT_FALSE(Action("SETAUTOPILOT(ACTIVE)"));
    EXPECT_TRUE(CurrentSettings()->Autopilot());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Evaluation of Condition Id: 9 resulted in an error.\r\n\r\n'SETAUTOPILOT(ACTIVE)'\r\n\r\n"
              "SETAUTOPILOT takes TRUE or FALSE, not ACTIVE.");
    // Only the TRUE and FALSE keywords are accepted; the number 0 and the string "TRUE" are both
    // refused.
    for (const TokenPtr& wrong : {Num(0), Str("TRUE")}) {
        EXPECT_TRUE(Call("SETAUTOPILOT", {wrong}).failed);
        EXPECT_TRUE(CurrentSettings()->Autopilot());
    }
}

TEST_F(CalendarBuiltins, ConcludeEndsTheProjectEveryTimeItRuns) {
    int completions = 0;
    project->Events().Complete.Connect([&] { ++completions; });
    // The call works with or without parentheses, and each run raises Complete again, so two runs
    // count two completions.
    EXPECT_TRUE(Action("CONCLUDE"));
    EXPECT_TRUE(Action("CONCLUDE()"));
    EXPECT_EQ(completions, 2);
}

class PlayScriptBuiltin : public test::BuiltinTest {
protected:
    PlayScriptBuiltin() { ScriptRequestLog::Instance().Clear(); }
    ~PlayScriptBuiltin() override {
        InstallShellServices(nullptr);
        ScriptRequestLog::Instance().Clear();
    }
};

TEST_F(PlayScriptBuiltin, WithoutAShellTheRequestIsRecordedAndReported) {
    // With no shell installed, the name is stored upper-cased in the request log and reported as a
    // status line.
    EXPECT_TRUE(Action("PLAYSCRIPT('intro.txt')"));
    EXPECT_EQ(ScriptRequestLog::Instance().Requests(), (std::vector<std::string>{"INTRO.TXT"}));
    EXPECT_EQ(status, (std::vector<std::string>{"Assistant script requested: INTRO.TXT"}));
}

TEST_F(PlayScriptBuiltin, AnInstalledShellPlaysTheScript) {
    struct Shell : ShellServices {
        void PlayScript(const std::string& name) override { played.push_back(name); }
        std::vector<std::string> played;
    } shell;
    InstallShellServices(&shell);
    EXPECT_TRUE(Action("PLAYSCRIPT('tour')"));
    EXPECT_EQ(shell.played, (std::vector<std::string>{"TOUR"}));
    // Once a shell plays the script, nothing goes into the request log.
    EXPECT_TRUE(ScriptRequestLog::Instance().Requests().empty());
}

TEST_F(PlayScriptBuiltin, OnlyAPlainFileNameInTheScriptsFolderIsAccepted) {
    // Refused names include parent steps, either kind of separator, a drive prefix, an absolute
    // path, an empty name and a doubled dot. Every reason mentions "file name".
    for (const char* name : {"../SECRET", "..", "A/B", "A\\B", "C:INTRO", "/ETC/PASSWD", "", "INTRO..TXT"}) {
        Outcome outcome = Call("PLAYSCRIPT", {Str(name)});
        EXPECT_TRUE(outcome.failed) << name;
        EXPECT_NE(outcome.failure.find("file name"), std::string::npos) << outcome.failure;
    }
    EXPECT_TRUE(Call("PLAYSCRIPT", {Num(5)}).failed);
    EXPECT_TRUE(ScriptRequestLog::Instance().Requests().empty());
    EXPECT_TRUE(status.empty());
    // A space and a single dot are allowed in a plain name.
    EXPECT_FALSE(Call("PLAYSCRIPT", {Str("WEEK 3.SCR")}).failed);
}

}  // namespace
}  // namespace qm
