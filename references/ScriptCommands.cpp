// The commands of the assistant script language: each pops its arguments from the line's value
// stack (last argument first), checks them, acts through the script host and answers true on
// failure.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "references/AgentCommand.h"
#include "references/AgentScript.h"
#include "references/ScriptHost.h"
#include "references/ScriptTargets.h"
#include "runtime/Registry.h"

namespace qm {

namespace {

// Pops `count` values, last argument first, into script order. None when the stack holds too
// few or a value is no term; what was popped stays popped.
std::optional<std::vector<ScriptToken>> PopArguments(ScriptStack& stack, int16_t count) {
    if (stack.Depth() < count) return std::nullopt;
    std::vector<ScriptToken> values(static_cast<size_t>(count));
    for (int16_t i = count; i > 0; --i) {
        values[static_cast<size_t>(i - 1)] = stack.Pop();
        if (!values[static_cast<size_t>(i - 1)].IsTerm()) return std::nullopt;
    }
    return values;
}

std::string Text(const ScriptToken& token) { return token.value.ToString(); }

// Only the value 1 asks for the status line: TRUE (-1), 0 and any other value do not.
bool AsksForStatusLine(const Variant& value) {
    if (value.Type() == VarType::Boolean) return false;
    double number = 0.0;
    if (value.Type() == VarType::String) return TextToNumber(value.ToString(), number) && number == 1.0;
    return value.IsNumeric() && value.ToDouble() == 1.0;
}

// The settings value that records whether a window was open when the script started.
std::optional<std::string> OpenWindowValueName(ScriptWindow window) {
    switch (window) {
    case ScriptWindow::References: return "ReferencesOpen";
    case ScriptWindow::Planning: return "PlanningOpen";
    case ScriptWindow::Reports: return "ReportsOpen";
    default: return std::nullopt;
    }
}

// The window a value names, when the program has it.
std::optional<ScriptWindow> KnownWindow(const ScriptHost& host, const ScriptToken& value) {
    auto window = GetForm(Text(value));
    if (window && !host.HasWindow(*window)) return std::nullopt;
    return window;
}

}  // namespace

bool AgentCommand::CmdDispatch(const ScriptToken& token, ScriptStack& stack) {
    if (!token.IsCommand()) return true;
    const std::string name = token.value.ToString();
    if (name == "ANIMATE") return Animate(stack);
    if (name == "MOVETOFORM") return MoveToForm(stack);
    if (name == "SPEAK") return Speak(stack);
    if (name == "GESTURETOOLBUTTON") return GestureToolButton(stack);
    if (name == "GESTUREFORM") return GestureForm(stack);
    if (name == "GESTURECONTROL") return GestureControl(stack);
    if (name == "SELECTREFERENCESNODE") return SelectReferencesNode(stack);
    if (name == "CLOSEWINDOW") return CloseWindow(stack);
    if (name == "SELECTWINDOWTAB") return SelectWindowTab(stack);
    if (name == "OPENWINDOW") return OpenWindow(stack);
    if (name == "RESTOREWINDOW") return RestoreWindow(stack);
    if (name == "SHOWTOOLBAR") return ShowToolbar();
    if (name == "RESTART") return Restart();
    // SECTIONSTART and SCRIPTCONCLUSION only mark places.
    return false;
}

// ANIMATE(animation, text [, log]): with three or more values the top one is the log flag,
// which need not be a term.
bool AgentCommand::Animate(ScriptStack& stack) {
    if (stack.Depth() < 2) return true;
    std::optional<Variant> log;
    if (stack.Depth() >= 3) log = stack.Pop().value;
    auto values = PopArguments(stack, 2);
    if (!values) return true;
    const std::string text = Text((*values)[1]);
    host_->SetPendingRequest(host_->Animate(Text((*values)[0]), text));
    if (log && AsksForStatusLine(*log)) host_->WriteStatus("\r\n" + host_->CharacterName() + ": " + text + "\r\n");
    return false;
}

bool AgentCommand::MoveToForm(ScriptStack& stack) {
    auto values = PopArguments(stack, 1);
    if (!values) return true;
    auto window = KnownWindow(*host_, (*values)[0]);
    if (!window) return true;
    host_->MoveToForm(*window);
    return false;
}

bool AgentCommand::Speak(ScriptStack& stack) {
    auto values = PopArguments(stack, 1);
    if (!values) return true;
    host_->SetPendingRequest(host_->Speak(Text((*values)[0])));
    return false;
}

// The button number converts as a 16-bit integer; a text that is no number is a run-time error.
bool AgentCommand::GestureToolButton(ScriptStack& stack) {
    auto values = PopArguments(stack, 2);
    if (!values) return true;
    const int16_t button = (*values)[0].value.ToInt16();
    host_->SetPendingRequest(host_->GestureToolButton(button, Text((*values)[1])));
    return false;
}

bool AgentCommand::GestureForm(ScriptStack& stack) {
    auto values = PopArguments(stack, 2);
    if (!values) return true;
    auto window = KnownWindow(*host_, (*values)[0]);
    if (!window) return true;
    host_->ActivateWindow(*window);
    host_->SetPendingRequest(host_->GestureForm(*window, Text((*values)[1])));
    return false;
}

// Points at the control without bringing its window forward.
bool AgentCommand::GestureControl(ScriptStack& stack) {
    auto values = PopArguments(stack, 2);
    if (!values) return true;
    auto control = GetControl(Text((*values)[0]));
    if (!control || !host_->HasControl(*control)) return true;
    host_->SetPendingRequest(host_->GestureControl(*control, Text((*values)[1])));
    return false;
}

bool AgentCommand::SelectReferencesNode(ScriptStack& stack) {
    auto values = PopArguments(stack, 1);
    if (!values) return true;
    host_->SelectReferencesNode(Text((*values)[0]));
    return false;
}

bool AgentCommand::CloseWindow(ScriptStack& stack) {
    auto values = PopArguments(stack, 1);
    if (!values) return true;
    auto window = KnownWindow(*host_, (*values)[0]);
    if (!window) return true;
    host_->CloseWindow(*window);
    return false;
}

bool AgentCommand::SelectWindowTab(ScriptStack& stack) {
    auto values = PopArguments(stack, 2);
    if (!values) return true;
    auto window = KnownWindow(*host_, (*values)[0]);
    if (!window) return true;
    host_->SelectWindowTab(*window, (*values)[1].value.ToInt16());
    return false;
}

bool AgentCommand::OpenWindow(ScriptStack& stack) {
    auto values = PopArguments(stack, 1);
    if (!values) return true;
    auto window = KnownWindow(*host_, (*values)[0]);
    if (!window) return true;
    host_->ActivateWindow(*window);
    return false;
}

// Reopens the references, planning or reports window when it was open as the script started.
bool AgentCommand::RestoreWindow(ScriptStack& stack) {
    auto values = PopArguments(stack, 1);
    if (!values) return true;
    auto window = KnownWindow(*host_, (*values)[0]);
    if (!window) return true;
    auto valueName = OpenWindowValueName(*window);
    if (!valueName) return true;
    if (GetAppRegKeyValue(*valueName, "0") == "1") host_->ActivateWindow(*window);
    return false;
}

bool AgentCommand::ShowToolbar() {
    host_->ShowToolbar();
    return false;
}

// Back to line 1 of the playing script; the player's own advance then goes on with line 2.
bool AgentCommand::Restart() {
    if (script_ && !script_->Restart()) return true;
    return false;
}

}  // namespace qm
