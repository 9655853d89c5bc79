#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "references/AgentScript.h"
#include "references/PageAddress.h"
#include "references/ScriptFile.h"
#include "tests/references/ScriptTestSupport.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

const std::string Home = "MoveTo 600 40";

// A program folder of its own with a Data/Scripts folder to write scripts into.
class AgentScriptTest : public ::testing::Test {
protected:
    AgentScriptTest() {
        folder_ = fs::path(test::TestTempDir()) / "agent-script" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Data" / "Scripts");
        Platform().programFolder = folder_.string();
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / "Data" / "Scripts" / name, std::ios::binary) << text;
    }

    // Loads a script of these lines (LF endings) and plays it once.
    AgentScript& Play(const std::string& text) {
        Write("script.txt", text);
        EXPECT_TRUE(script.LoadScript("script.txt"));
        script.DoScript();
        return script;
    }

    fs::path Folder() const { return folder_; }
    fs::path Scripts() const { return folder_ / "Data" / "Scripts"; }

    test::ScriptFixture fixture;
    AgentScript script{fixture.host};

private:
    fs::path folder_;
};

TEST_F(AgentScriptTest, AScriptOfNothingToPlayOnlyWalksHome) {
    for (const char* text : {"", "\n\n", "! a comment\nSPEAK(\"Hello!\")\n"}) {
        fixture.host.calls.clear();
        Play(text);
        EXPECT_TRUE(script.Commands().empty()) << text;
        EXPECT_TRUE(script.AtEndOfScript()) << text;
        EXPECT_EQ(fixture.host.calls, Calls{Home}) << text;
    }
}

TEST_F(AgentScriptTest, LinesThatNeverWaitPlayToTheEndInOneCall) {
    Play("OPENWINDOW(FRMREPORTS)\n   \nSELECTWINDOWTAB(FRMREPORTS, 1)\nMOVETOFORM(FRMREPORTS)\n");
    EXPECT_EQ(script.Commands().size(), 4u);
    EXPECT_TRUE(script.AtEndOfScript());
    EXPECT_EQ(fixture.host.calls, (Calls{"ActivateWindow FRMREPORTS", "SelectWindowTab FRMREPORTS 1",
                                          "MoveToForm FRMREPORTS", Home}));
}

TEST_F(AgentScriptTest, AWaitingLineStopsPlayingUntilTheNextCall) {
    Play("SPEAK(\"One\")\nSPEAK(\"Two\")\n");
    EXPECT_EQ(fixture.host.calls, Calls{"Speak 'One'"});
    EXPECT_EQ(fixture.host.pending, 1);
    EXPECT_FALSE(script.AtEndOfScript());
    // The last line waits: the walk home is queued behind it, and again on its completion.
    script.DoScript();
    EXPECT_TRUE(script.AtEndOfScript());
    script.DoScript();
    EXPECT_EQ(fixture.host.calls, (Calls{"Speak 'One'", "Speak 'Two'", Home, Home}));
}

TEST_F(AgentScriptTest, BookmarkLinesArePassedOverUnplayed) {
    Play("SECTIONSTART SPEAK(\"Planning\")\nSCRIPTCONCLUSION\nSHOWTOOLBAR\n");
    EXPECT_EQ(fixture.host.calls, (Calls{"ShowToolbar", Home}));
}

TEST_F(AgentScriptTest, SkippingFindsTheNextSectionOrTheConclusion) {
    const std::string text =
        "SPEAK(\"Intro\")\n"
        "SECTIONSTART\n"
        "SPEAK(\"Planning\")\n"
        "SECTIONSTART\n"
        "SHOWTOOLBAR\n"
        "SPEAK(\"Reports\")\n"
        "SCRIPTCONCLUSION\n"
        "SPEAK(\"Bye\")\n";
    Play(text);
    script.MoveTo(AgentScript::NextSection);  // from line 2, itself a SECTIONSTART
    script.MoveTo(AgentScript::NextSection);
    EXPECT_EQ(fixture.host.calls, (Calls{"Speak 'Intro'", "Speak 'Planning'", "ShowToolbar", "Speak 'Reports'"}));
    script.MoveTo(AgentScript::Conclusion);
    EXPECT_EQ(Calls(fixture.host.calls.end() - 2, fixture.host.calls.end()), (Calls{"Speak 'Bye'", Home}));
    EXPECT_TRUE(script.AtEndOfScript());

    // No section left: the script ends where it is, without the walk home.
    script.MoveTo(AgentScript::FirstLine);
    EXPECT_EQ(script.CurrentLine(), 1);
    script.DoScript();
    script.MoveTo(AgentScript::NextSection);
    script.MoveTo(AgentScript::NextSection);
    EXPECT_EQ(script.CurrentLine(), 7);
    fixture.host.calls.clear();
    script.MoveTo(AgentScript::NextSection);
    EXPECT_TRUE(script.AtEndOfScript());
    EXPECT_TRUE(fixture.host.calls.empty());
}

TEST_F(AgentScriptTest, AfterRestartTheNextLinePlayedIsLineTwo) {
    Play("SPEAK(\"One\")\nSPEAK(\"Two\")\nRESTART SPEAK(\"Again\")\n");
    script.DoScript();
    script.DoScript();
    script.DoScript();
    EXPECT_EQ(fixture.host.calls, (Calls{"Speak 'One'", "Speak 'Two'", "Speak 'Again'", "Speak 'Two'"}));
    EXPECT_TRUE(fixture.boxes.titles.empty());
}

// A RESTART reached again without a wait would replay the same lines for ever: the second one in
// a call stalls its line with the runtime box, and the learner's click decides.
TEST_F(AgentScriptTest, ARestartLoopWithoutAWaitStalls) {
    Play("SECTIONSTART\nOPENWINDOW(FRMREPORTS)\nRESTART\n");
    EXPECT_EQ(fixture.host.calls, (Calls{"ActivateWindow FRMREPORTS", "ActivateWindow FRMREPORTS"}));
    EXPECT_EQ(fixture.boxes.titles, Calls{"Agent Script Runtime Error"});
    EXPECT_EQ(script.CurrentLine(), 3);
    EXPECT_FALSE(script.AtEndOfScript());
    script.MoveTo(AgentScript::Conclusion);
    EXPECT_TRUE(script.AtEndOfScript());
}

TEST_F(AgentScriptTest, AFailingLineStallsAndIsRunAgainOnContinue) {
    Play("SHOWTOOLBAR\nOPENWINDOW(\"x\")\nSHOWTOOLBAR\n");
    EXPECT_EQ(script.CurrentLine(), 2);
    EXPECT_FALSE(script.AtEndOfScript());
    script.DoScript();
    EXPECT_EQ(fixture.boxes.titles, Calls(2, "Agent Script Runtime Error"));
    EXPECT_EQ(fixture.host.calls, Calls{"ShowToolbar"});
}

// A line that queues an action and then fails: the action completes while the line's box is
// open, and the main window asks the script to play on. The script is inside that line, so it
// does not; it stalls there with no request pending, and only the learner moves it on.
TEST_F(AgentScriptTest, ALineThatFailsAfterQueuingAnActionStallsOnce) {
    fixture.boxes.whileShown = [this] {
        // The completion, as the main window handles it (bounded, should the box come again).
        if (fixture.host.pending == NoRequest || fixture.boxes.titles.size() > 3) return;
        fixture.host.pending = NoRequest;
        script.DoScript();
    };
    for (const char* line : {"SPEAK(\"x\") SPEAK()", "SPEAK(\"x\") SELECTWINDOWTAB(FRMREFERENCES, 1)"}) {
        fixture.boxes.titles.clear();
        fixture.host.calls.clear();
        Play(std::string(line) + "\nSHOWTOOLBAR\n");
        EXPECT_EQ(fixture.boxes.titles.size(), 1u) << line;
        EXPECT_EQ(fixture.host.calls, Calls{"Speak 'x'"}) << line;
        EXPECT_EQ(script.CurrentLine(), 1) << line;
        EXPECT_FALSE(script.AtEndOfScript()) << line;
        // No request is pending once the box has closed: a later completion plays nothing.
        EXPECT_EQ(fixture.host.pending, NoRequest) << line;
        // The learner's Continue runs the line again: one more box.
        script.DoScript();
        EXPECT_EQ(fixture.boxes.titles.size(), 2u) << line;
        EXPECT_EQ(fixture.host.calls, (Calls{"Speak 'x'", "Speak 'x'"})) << line;
    }
}

// The same line whose box closes before the action completes: the line takes the request it
// queued with it, so the completion that comes after the box finds nothing to play on.
TEST_F(AgentScriptTest, ALineThatFailsLeavesNoRequestPendingForLater) {
    for (const char* line : {"SPEAK(\"x\") SPEAK()", "SPEAK(\"x\") SELECTWINDOWTAB(FRMREFERENCES, 1)"}) {
        const AgentRequestId queued = fixture.host.lastRequest + 1;
        Play(std::string(line) + "\nSHOWTOOLBAR\n");
        EXPECT_EQ(fixture.host.lastRequest, queued) << line;
        EXPECT_EQ(fixture.host.pending, NoRequest) << line;
        EXPECT_EQ(script.CurrentLine(), 1) << line;
    }
}

// The week closed the windows the script works in: it ends where it stands, nothing more played.
TEST_F(AgentScriptTest, EndingAScriptPlaysNothingMoreAndWalksHome) {
    Play("SPEAK(\"One\")\nGESTURECONTROL(FRMSTAFFING_TABRSRCPLANNING, \"Tabs\")\nSCRIPTCONCLUSION\nSPEAK(\"Bye\")\n");
    script.End();
    EXPECT_TRUE(script.AtEndOfScript());
    script.End();
    EXPECT_EQ(fixture.host.calls, (Calls{"Speak 'One'", Home}));
}

TEST_F(AgentScriptTest, ASyntaxErrorShowsAtLoadAndTheRestPlays) {
    Play("SPEAK(Hello)\nSHOWTOOLBAR\n");
    EXPECT_EQ(fixture.boxes.titles, Calls{"Agent Script Syntax Error"});
    EXPECT_EQ(fixture.host.calls, (Calls{"ShowToolbar", Home}));
}

TEST_F(AgentScriptTest, AFailedLoadKeepsNothingAndTheNextScriptLoads) {
    EXPECT_FALSE(script.LoadScript("missing.txt"));
    EXPECT_EQ(fixture.boxes.titles, Calls{"Agent Script"});
    EXPECT_EQ(fixture.boxes.texts, Calls{"Unable to load agent script 'missing.txt'."});
    EXPECT_TRUE(script.AtEndOfScript());

    for (const char* name : {"../script.txt", "Scripts/script.txt", ""}) EXPECT_FALSE(script.LoadScript(name)) << name;

    // Without a character the lines are read, then dropped.
    fixture.host.character.reset();
    Write("script.txt", "SHOWTOOLBAR\n");
    EXPECT_FALSE(script.LoadScript("script.txt"));
    EXPECT_TRUE(script.AtEndOfScript());
    EXPECT_TRUE(script.Commands().empty());
    script.DoScript();
    EXPECT_TRUE(fixture.host.calls.empty());

    fixture.host.character = CharacterPlace{10, 20};
    EXPECT_TRUE(script.LoadScript("SCRIPT.TXT"));
    script.DoScript();
    EXPECT_EQ(fixture.host.calls, (Calls{"ShowToolbar", "MoveTo 10 20"}));
}

// A link in the scripts folder is read only when its file lies inside the folder, as a link
// among the reference pages is shown only then.
TEST_F(AgentScriptTest, ScriptsStayInsideTheirFolder) {
    std::ofstream(Folder() / "outside.txt") << "SHOWTOOLBAR\n";
    Write("inside.txt", "SHOWTOOLBAR\n");
    fs::create_symlink(Folder() / "outside.txt", Scripts() / "leak.txt");
    fs::create_symlink("../../outside.txt", Scripts() / "relative.txt");
    fs::create_directory_symlink(Folder(), Scripts() / "up.txt");
    fs::create_symlink(Scripts() / "inside.txt", Scripts() / "alias.txt");
    for (const char* name : {"leak.txt", "relative.txt", "up.txt", "LEAK.TXT"}) {
        EXPECT_FALSE(ReadScriptLines(name)) << name;
        EXPECT_FALSE(ResolvePageFile(Scripts(), name)) << name;
    }
    EXPECT_FALSE(script.LoadScript("leak.txt"));
    EXPECT_EQ(fixture.boxes.texts, Calls{"Unable to load agent script 'leak.txt'."});
    EXPECT_TRUE(script.AtEndOfScript());
    EXPECT_TRUE(script.LoadScript("Alias.txt"));
    EXPECT_EQ(script.Commands().size(), 1u);
}

TEST_F(AgentScriptTest, ScriptsWithMoreLinesThanTheCounterHoldsFailToLoad) {
    std::string text;
    for (size_t i = 0; i <= AgentScript::MaxLines; ++i) text += "SHOWTOOLBAR\n";
    Write("long.txt", text);
    EXPECT_FALSE(script.LoadScript("long.txt"));
    EXPECT_TRUE(script.Commands().empty());
    EXPECT_EQ(fixture.boxes.titles, Calls{"Agent Script"});
}

TEST_F(AgentScriptTest, FilesAreReadAsUtf8OrWindows1252WithEitherLineEnding) {
    Write("crlf.txt", "SPEAK(\"Caf\xC3\xA9\")\r\n\r\nSHOWTOOLBAR\r\n");
    Write("ansi.txt", "\xEF\xBB\xBFSPEAK(\"na\xEFve\")\n");
    auto utf8 = ReadScriptLines("CRLF.TXT");
    ASSERT_TRUE(utf8);
    EXPECT_EQ(*utf8, (Calls{"SPEAK(\"Caf\xC3\xA9\")", "", "SHOWTOOLBAR"}));
    auto ansi = ReadScriptLines("ansi.txt");
    ASSERT_TRUE(ansi);
    EXPECT_EQ(*ansi, Calls{"SPEAK(\"na\xC3\xAFve\")"});

    Play("SPEAK(\"x\")\r\nSHOWTOOLBAR\r\n");
    script.DoScript();
    EXPECT_TRUE(fixture.boxes.titles.empty());
    EXPECT_EQ(fixture.host.calls, (Calls{"Speak 'x'", "ShowToolbar", Home}));
}

}  // namespace
}  // namespace qm
