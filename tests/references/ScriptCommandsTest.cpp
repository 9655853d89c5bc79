/*
 * Table-driven tests for single script lines. Each case parses one line with Line, evaluates it
 * against a recording host and compares three things: the host calls it made, the message-box
 * titles it raised and the pending request it left. A case that lists a box must make Evaluate
 * return false. It names which handler reported the failure: the script's runtime box for misuse,
 * such as a wrong argument count or a constant of the wrong kind, or the central box for a value
 * the command cannot use. The later tests cover windows the host lacks, ANIMATE's status line,
 * RESTOREWINDOW's saved open flags and the two constant tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "references/AgentCommand.h"
#include "references/AgentScript.h"
#include "references/ScriptTargets.h"
#include "runtime/Registry.h"
#include "tests/references/ScriptTestSupport.h"

namespace qm {
namespace {

using test::Line;

// Expected titles that Check compares with the titles recorded by the fixture's BoxRecorder.
const std::string RuntimeBox = "Agent Script Runtime Error";
const std::string CentralBox = "Quillmarsh Error";

// One line and what it must do; calls are the host calls in order, in RecordingScriptHost's text
// form.
struct CommandCase {
    std::string source;
    std::vector<std::string> calls;
    // The boxes shown: none, the script's runtime box, or the central error handler's.
    std::vector<std::string> boxes;
    // Check reads pending only when the line succeeds, so a failing case can leave it at this
    // default.
    AgentRequestId pending = NoRequest;
};

// An empty box list means Evaluate must return true, any box means false. host.pending is preset
// to -1 so three outcomes stay apart: a command that never touches it leaves -1 (window commands,
// MOVETOFORM), a character command writes its request id (1 here), and ANIMATE with empty text
// writes NoRequest.
void Check(const CommandCase& c, test::ScriptFixture& fixture) {
    AgentCommand line = Line(c.source);
    fixture.host.pending = -1;
    const bool succeeded = line.Evaluate(fixture.host);
    EXPECT_EQ(succeeded, c.boxes.empty()) << c.source;
    EXPECT_EQ(fixture.host.calls, c.calls) << c.source;
    EXPECT_EQ(fixture.boxes.titles, c.boxes) << c.source;
    // A failing line may stop before it sets the pending request, so pending is compared only on
    // success.
    if (succeeded) {
        EXPECT_EQ(fixture.host.pending, c.pending) << c.source;
    }
}

// ANIMATE takes its animation and text, and with four arguments ("Extra", "Wave", "Hi", 0) it
// still animates Wave with 'Hi'. SPEAK turns 42 into the text '42'. GESTURETOOLBUTTON takes "3" as
// 3, but "three" and 99 fail through the central box with no host call. GESTUREFORM activates its
// window before gesturing. GESTUREFORM wants a form constant and GESTURECONTROL a control
// constant; passing the other kind gives the runtime box.
TEST(ScriptCommands, CharacterCommandsSetThePendingRequest) {
    const std::vector<CommandCase> cases = {
        {R"(ANIMATE("Wave", "Hi"))", {"Animate Wave 'Hi'"}, {}, 1},
        {R"(ANIMATE("Extra", "Wave", "Hi", 0))", {"Animate Wave 'Hi'"}, {}, 1},
        {R"(ANIMATE("Wave", ""))", {"Animate Wave ''"}, {}, NoRequest},
        {R"(ANIMATE("Wave"))", {}, {RuntimeBox}},
        {R"(SPEAK("Hello there"))", {"Speak 'Hello there'"}, {}, 1},
        {R"(SPEAK(42))", {"Speak '42'"}, {}, 1},
        {"SPEAK()", {}, {RuntimeBox}},
        {R"(GESTURETOOLBUTTON(3, "Planning"))", {"GestureToolButton 3 'Planning'"}, {}, 1},
        {R"(GESTURETOOLBUTTON("3", "Planning"))", {"GestureToolButton 3 'Planning'"}, {}, 1},
        {R"(GESTURETOOLBUTTON("Planning"))", {}, {RuntimeBox}},
        {R"(GESTURETOOLBUTTON("three", "Planning"))", {}, {CentralBox}},
        {R"(GESTURETOOLBUTTON(99, "Planning"))", {}, {CentralBox}},
        {R"(GESTUREFORM(FRMSTAFFING, "Staff"))", {"ActivateWindow FRMSTAFFING", "GestureForm FRMSTAFFING 'Staff'"}, {}, 1},
        {R"(GESTUREFORM("FRMREPORTS", "Reports"))", {"ActivateWindow FRMREPORTS", "GestureForm FRMREPORTS 'Reports'"}, {}, 1},
        {R"(GESTUREFORM(FRMPLANNING_TABPLANNING, "x"))", {}, {RuntimeBox}},
        {R"(GESTURECONTROL(FRMPLANNING_TABPLANNING, "Tabs"))", {"GestureControl FRMPLANNING_TABPLANNING 'Tabs'"}, {}, 1},
        {R"(GESTURECONTROL(FRMPLANNING, "x"))", {}, {RuntimeBox}},
        {"MOVETOFORM(FRMREPORTS)", {"MoveToForm FRMREPORTS"}, {}, -1},
        {"MOVETOFORM(FRMREPORTS_TABREPORTS)", {}, {RuntimeBox}},
    };
    // A fresh fixture per case, so calls and boxes from one case never carry into the next.
    for (const auto& c : cases) {
        test::ScriptFixture fixture;
        Check(c, fixture);
    }
}

// Window commands never set a pending request, so each success leaves the preset -1. A quoted
// constant must match in upper case: "frmPlanning" fails. FRMAPP passes the form check but has no
// tab to select, and an unknown references node gets the central box. A bare SELECTREFERENCESNODE
// fails for lack of its argument, while a bare SHOWTOOLBAR runs. SECTIONSTART succeeds without any
// host call.
TEST(ScriptCommands, WindowCommandsOpenCloseAndSwitchTabs) {
    const std::vector<CommandCase> cases = {
        {"OPENWINDOW(FRMPLANNING)", {"ActivateWindow FRMPLANNING"}, {}, -1},
        {R"(OPENWINDOW("FRMPLANNING"))", {"ActivateWindow FRMPLANNING"}, {}, -1},
        {R"(OPENWINDOW("frmPlanning"))", {}, {RuntimeBox}},
        {"OPENWINDOW()", {}, {RuntimeBox}},
        {"CLOSEWINDOW(FRMREPORTS)", {"CloseWindow FRMREPORTS"}, {}, -1},
        {"CLOSEWINDOW(FRMREPORTS_TABREPORTS)", {}, {RuntimeBox}},
        {"SELECTWINDOWTAB(FRMREPORTS, 2)", {"SelectWindowTab FRMREPORTS 2"}, {}, -1},
        {"SELECTWINDOWTAB(FRMREPORTS)", {}, {RuntimeBox}},
        {"SELECTWINDOWTAB(FRMREPORTS_TABREPORTS, 1)", {}, {RuntimeBox}},
        {"SELECTWINDOWTAB(FRMAPP, 1)", {}, {CentralBox}},
        {R"(SELECTREFERENCESNODE("Inbox"))", {"SelectReferencesNode Inbox"}, {}, -1},
        {R"(SELECTREFERENCESNODE("NoSuchNode"))", {}, {CentralBox}},
        {"SELECTREFERENCESNODE", {}, {RuntimeBox}},
        {"SHOWTOOLBAR", {"ShowToolbar"}, {}, -1},
        {"SECTIONSTART SCRIPTCONCLUSION", {}, {}, -1},
        // A failing command stops its line: the commands after it do not run.
        {R"(OPENWINDOW(FRMREPORTS) OPENWINDOW("x") OPENWINDOW(FRMPLANNING))", {"ActivateWindow FRMREPORTS"}, {RuntimeBox}},
    };
    for (const auto& c : cases) {
        test::ScriptFixture fixture;
        Check(c, fixture);
    }
}

// With Planning marked missing, all seven lines naming that window or one of its controls fail.
// The lines share one fixture, so the empty call list at the end proves that none of them reached
// the host. That includes the ActivateWindow that GESTUREFORM would otherwise issue first.
TEST(ScriptCommands, WindowsTheProgramLacksFailTheLine) {
    test::ScriptFixture fixture;
    fixture.host.missingWindows = {ScriptWindow::Planning};
    for (const char* source : {"OPENWINDOW(FRMPLANNING)", R"(GESTUREFORM(FRMPLANNING, "x"))",
                               R"(GESTURECONTROL(FRMPLANNING_TABPLANNING, "x"))", "SELECTWINDOWTAB(FRMPLANNING, 1)",
                               "CLOSEWINDOW(FRMPLANNING)", "MOVETOFORM(FRMPLANNING)", "RESTOREWINDOW(FRMPLANNING)"}) {
        EXPECT_FALSE(Line(source).Evaluate(fixture.host)) << source;
    }
    EXPECT_TRUE(fixture.host.calls.empty());
}

// The fourth argument decides the status line. Only the value one writes it, whether given as the
// number 1 or the text "1"; TRUE, 0, 2 and FALSE write nothing. In every case the line still
// succeeds and the animation still plays.
TEST(ScriptCommands, AnimateWritesItsStatusLineOnlyForTheValueOne) {
    struct Case {
        std::string log;
        bool written;
    };
    for (const Case& c : {Case{"1", true}, Case{"\"1\"", true}, Case{"TRUE", false}, Case{"0", false},
                          Case{"2", false}, Case{"FALSE", false}}) {
        test::ScriptFixture fixture;
        // The log value is spliced into the source unquoted, so Case{"\"1\""} makes a text
        // argument and Case{"TRUE"} a bare token.
        AgentCommand line = Line(R"(ANIMATE("Explain", "The budget is set.", )" + c.log + ")");
        EXPECT_TRUE(line.Evaluate(fixture.host)) << c.log;
        EXPECT_EQ(fixture.host.status, c.written ? "\r\nWren: The budget is set.\r\n" : "") << c.log;
        EXPECT_EQ(fixture.host.calls, std::vector<std::string>{"Animate Explain 'The budget is set.'"}) << c.log;
    }
}

// Only a saved flag of "1" counts as open: "0" and "yes" leave their windows closed, so the three
// lines give one ActivateWindow in all.
TEST(ScriptCommands, RestoreWindowReopensOnlyTheWindowsRecordedOpen) {
    test::ScriptFixture fixture;
    // The value goes to the fixture's in-memory settings store, which RESTOREWINDOW reads.
    SaveAppRegKeyValue("PlanningOpen", "1");
    SaveAppRegKeyValue("ReportsOpen", "0");
    SaveAppRegKeyValue("ReferencesOpen", "yes");
    for (const char* source : {"RESTOREWINDOW(FRMPLANNING)", "RESTOREWINDOW(FRMREPORTS)", "RESTOREWINDOW(FRMREFERENCES)"})
        EXPECT_TRUE(Line(source).Evaluate(fixture.host)) << source;
    EXPECT_EQ(fixture.host.calls, std::vector<std::string>{"ActivateWindow FRMPLANNING"});

    // FRMSTAFFING, FRMAPP and a missing argument each fail, adding one runtime box apiece on top
    // of the none shown before, three in all.
    for (const char* source : {"RESTOREWINDOW(FRMSTAFFING)", "RESTOREWINDOW(FRMAPP)", "RESTOREWINDOW()"})
        EXPECT_FALSE(Line(source).Evaluate(fixture.host)) << source;
    EXPECT_EQ(fixture.boxes.titles, std::vector<std::string>(3, RuntimeBox));
}

// GetForm and GetControl match names exactly, in upper case only, and each refuses the other's
// kind. FormConstant and GetForm invert each other for all seven windows. Each listed control name
// maps back to itself through ControlConstant. Its name begins with the constant of the window
// that ControlWindow gives, e.g. FRMREPORTS_TABREPORTS begins with FRMREPORTS.
TEST(ScriptTargets, ConstantsNameWindowsAndControlsExactly) {
    EXPECT_EQ(GetForm("FRMAPP"), ScriptWindow::App);
    EXPECT_EQ(GetForm("FRMTEAMINTERACTION"), ScriptWindow::TeamInteraction);
    EXPECT_EQ(GetForm("frmApp"), std::nullopt);
    EXPECT_EQ(GetForm("FRMREPORTS_TABREPORTS"), std::nullopt);
    EXPECT_EQ(GetControl("FRMSTAFFING_RSRCPLAN"), ScriptControl::StaffingResourcePlanButton);
    EXPECT_EQ(GetControl("FRMREPORTS"), std::nullopt);
    for (auto window : {ScriptWindow::App, ScriptWindow::References, ScriptWindow::Planning, ScriptWindow::Staffing,
                        ScriptWindow::Stakeholders, ScriptWindow::TeamInteraction, ScriptWindow::Reports})
        EXPECT_EQ(GetForm(FormConstant(window)), window);
    for (const char* name : {"FRMREFERENCES_TVWREFERENCES", "FRMREFERENCES_WBSDOCUMENT", "FRMREFERENCES_BTNDIVIDER",
                             "FRMPLANNING_TABPLANNING", "FRMSTAFFING_TABRSRCPLANNING", "FRMSTAFFING_RSRCPLAN",
                             "FRMTEAMINTERACTION_TABTEAMACTIONS", "FRMREPORTS_TABREPORTS"}) {
        auto control = GetControl(name);
        // ASSERT rather than EXPECT, so *control is never read when the lookup fails.
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(ControlConstant(*control), name);
        EXPECT_TRUE(std::string(name).starts_with(FormConstant(ControlWindow(*control)))) << name;
    }
}

}  // namespace
}  // namespace qm
