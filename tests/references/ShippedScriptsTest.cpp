/*
 * Loads each shipped script from the source tree's data folder and plays it through the recording
 * host. It checks that each script loads and finishes with no box, ends on the same MoveTo call
 * and names only known animations, and that together the scripts use a fixed set of commands and
 * constants. The fixture points the program folder at a temporary folder whose Data links to the
 * source data. PlayToEnd drives DoScript the way the program would: it completes each awaited
 * action at once and leaves each wait through the conclusion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "references/AgentScript.h"
#include "references/AssistantAnimations.h"
#include "references/ScriptTargets.h"
#include "runtime/Registry.h"
#include "tests/references/ScriptTestSupport.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Played in this order by each test; the tests share one fixture host, so state between scripts is
// reset by hand.
const std::vector<std::string> ShippedScriptNames = {"tour.txt", "inbox1.txt", "inbox2.txt", "inbox3.txt",
                                                 "milestone.txt"};

// A program folder whose Data is the source tree's data folder.
class ShippedScriptsTest : public ::testing::Test {
protected:
    ShippedScriptsTest() {
        const fs::path folder = fs::path(test::TestTempDir()) / "shipped-scripts";
        // The link is made only when absent; a later fixture finds the folder already in
        // TestTempDir and reuses it.
        if (!fs::exists(folder / "Data")) {
            fs::create_directories(folder);
            fs::create_directory_symlink(test::SourcePath("data"), folder / "Data");
        }
        // LoadScript is given bare file names, which the tests expect to find under this folder's
        // Data.
        Platform().programFolder = folder.string();
    }

    // Plays the script to its end: each awaited action completes at once, and a line that waits
    // for the learner is answered with Exit. False when it does not end.
    bool PlayToEnd(AgentScript& script) {
        script.DoScript();
        // At most 200 turns, so a script that never ends fails the test instead of hanging it. A
        // pending request stands for an awaited action: clearing it and calling DoScript again
        // completes it. With nothing pending the script waits for the learner, and moving to the
        // conclusion stands for the Exit answer.
        for (int turn = 0; turn < 200 && !script.AtEndOfScript(); ++turn) {
            if (fixture.host.pending != NoRequest) {
                fixture.host.pending = NoRequest;
                script.DoScript();
            } else {
                script.MoveTo(AgentScript::Conclusion);
            }
        }
        return script.AtEndOfScript();
    }

    test::ScriptFixture fixture;
};

TEST_F(ShippedScriptsTest, EachLoadsWithoutABoxAndPlaysToItsEnd) {
    for (const auto& name : ShippedScriptNames) {
        // Cleared for each script, so calls.back() below is this script's own last call.
        fixture.host.calls.clear();
        AgentScript script(fixture.host);
        ASSERT_TRUE(script.LoadScript(name)) << name;
        EXPECT_TRUE(PlayToEnd(script)) << name;
        // The streamed message is only built when the check fails, so texts.front() is read only
        // when a box was shown.
        EXPECT_TRUE(fixture.boxes.titles.empty()) << name << ": " << fixture.boxes.texts.front();
        EXPECT_EQ(fixture.host.calls.back(), "MoveTo 600 40") << name;
        for (const auto& call : fixture.host.calls) {
            if (!call.starts_with("Animate ")) continue;
            // 8 is the length of "Animate "; the name runs to the next space, e.g. "Animate Wave
            // 'Hi'" gives "Wave".
            const std::string animation = call.substr(8, call.find(' ', 8) - 8);
            EXPECT_TRUE(IsAssistantAnimation(animation)) << name << ": " << animation;
        }
    }
}

// Every Command and Constant token in the parsed postfix of every line is gathered, with the sets
// dropping repeats. The scripts together must use 15 distinct commands and 15 distinct constants,
// and each constant must be a known form or control.
TEST_F(ShippedScriptsTest, TogetherTheyUseEveryCommandAndConstant) {
    std::set<std::string> commands, constants;
    for (const auto& name : ShippedScriptNames) {
        AgentScript script(fixture.host);
        ASSERT_TRUE(script.LoadScript(name)) << name;
        for (const auto& line : script.Commands()) {
            for (const auto& token : line.Postfix()) {
                if (token.kind == ScriptToken::Command) commands.insert(token.value.ToString());
                if (token.kind == ScriptToken::Constant) constants.insert(token.value.ToString());
            }
        }
    }
    EXPECT_EQ(commands.size(), 15u);
    EXPECT_EQ(constants.size(), 15u);
    for (const auto& constant : constants) EXPECT_TRUE(GetForm(constant) || GetControl(constant)) << constant;
}

// Leaving the tour at once still runs its conclusion, which puts back the windows the learner
// had open when it started.
TEST_F(ShippedScriptsTest, LeavingTheTourRestoresTheLearnersWindows) {
    // Planning and References are recorded open and Reports closed before the tour starts.
    SaveAppRegKeyValue("PlanningOpen", "1");
    SaveAppRegKeyValue("ReportsOpen", "0");
    SaveAppRegKeyValue("ReferencesOpen", "1");
    AgentScript tour(fixture.host);
    ASSERT_TRUE(tour.LoadScript("tour.txt"));
    tour.DoScript();
    // Cleared after the first step, so only the calls made by the conclusion are compared.
    fixture.host.calls.clear();
    tour.MoveTo(AgentScript::Conclusion);
    // The conclusion closes six windows and reopens only those flagged "1": References before
    // Planning, with Reports left closed. Then it plays the farewell and makes the closing MoveTo.
    EXPECT_EQ(fixture.host.calls,
              (std::vector<std::string>{"CloseWindow FRMSTAFFING", "CloseWindow FRMTEAMINTERACTION",
                                        "CloseWindow FRMSTAKEHOLDERS", "CloseWindow FRMREPORTS", "CloseWindow FRMPLANNING", "CloseWindow FRMREFERENCES",
                                        "ActivateWindow FRMREFERENCES", "ActivateWindow FRMPLANNING",
                                        "Animate Wave 'That is the tour. Click me whenever you would like to see it again.'",
                                        "MoveTo 600 40"}));
}

}  // namespace
}  // namespace qm
