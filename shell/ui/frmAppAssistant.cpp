// The main window's hooks of the assistant: starting scripts, resuming them when the awaited
// action has played, the learner's click on the character, and its Help menu item.
#include <QAction>
#include <QApplication>

#include "references/AgentScript.h"
#include "references/ui/ProjectAssistant.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/ui/ProgramFront.h"
#include "shell/ui/AppScriptHost.h"
#include "shell/ui/frmHelp.h"
#include "shell/ui/frmApp.h"

namespace qm {

namespace {

const char* const kModule = "frmApp";

}  // namespace

ProjectAssistant& frmApp::Assistant() {
    if (!assistant_) {
        assistant_ = new ProjectAssistant(*this);
        scriptHost_ = std::make_unique<AppScriptHost>(*this, *assistant_);
        connect(assistant_, &ProjectAssistant::RequestComplete, this, &frmApp::Agent1_RequestComplete);
        connect(assistant_, &ProjectAssistant::Clicked, this, &frmApp::Agent1_Click);
        connect(assistant_, &ProjectAssistant::VisibilityChanged, this, &frmApp::Agent1_VisibilityChanged);
    }
    return *assistant_;
}

void frmApp::DropEndedScript() {
    if (agentScript_ && agentScript_->AtEndOfScript()) agentScript_.reset();
    HelpBackOnceScriptEnded();
}

// A script is over once it stands at its end and its last words or moves have played.
void frmApp::HelpBackOnceScriptEnded() {
    if ((!agentScript_ || agentScript_->AtEndOfScript()) && agentRequest_ == NoRequest) frmHelp::ComeBack(*this);
}

void frmApp::EndScript() {
    agentScript_.reset();
    agentRequest_ = NoRequest;
}

void frmApp::EndScriptWithoutItsWindows() {
    if (!agentScript_ || agentScript_->AtEndOfScript()) return;
    if (agentRequest_ != NoRequest) Assistant().Stop(agentRequest_);
    agentRequest_ = NoRequest;
    agentScript_->End();
    agentScript_.reset();
    HelpBackOnceScriptEnded();
}

void frmApp::CloseScriptWindowsAndTheirScript() {
    if (scriptHost_ && scriptHost_->CloseScriptWindows()) EndScriptWithoutItsWindows();
}

void frmApp::EndScriptWithItsSession() {
    if (scriptHost_) scriptHost_->CloseScriptWindows();
    scriptPlaysOnWhenResumed_ = false;
    EndScriptWithoutItsWindows();
}

void frmApp::PlayScript(const std::string& fileName) {
    if (agentScript_ && !agentScript_->AtEndOfScript()) return;
    agentScript_.reset();
    // The help window makes way for the script.
    frmHelp::StepAside(*this);
    Assistant();
    SaveMDIChildSettings();
    agentScript_ = std::make_unique<qm::AgentScript>(*scriptHost_);
    scriptHost_->ForgetWindowSpokenOf();
    if (agentScript_->LoadScript(fileName)) PlayScriptOn();
    HelpBackOnceScriptEnded();
}

void frmApp::ScriptWindowClosed() {
    Trap(kModule, "ScriptWindow_Close", [&] {
        DropEndedScript();
        if (!agentScript_ || scriptsHeld_) return;
        if (agentRequest_ != NoRequest) Assistant().Stop(agentRequest_);
        agentRequest_ = NoRequest;
        scriptPlaysOnWhenResumed_ = false;
        scriptHost_->CloseScriptWindows();
        if (agentScript_->HasAhead(qm::AgentScript::NextSection))
            agentScript_->MoveTo(qm::AgentScript::NextSection);
        else if (agentScript_->HasAhead(qm::AgentScript::Conclusion))
            agentScript_->MoveTo(qm::AgentScript::Conclusion);
        else
            agentScript_->End();
        DropEndedScript();
    });
}

bool frmApp::ScriptMustWait() const {
    return scriptsHeld_ || QApplication::activeModalWidget() || isMinimized() || !ProgramFront::Watch().InFront();
}

void frmApp::PlayScriptOn() {
    if (ScriptMustWait()) {
        scriptPlaysOnWhenResumed_ = true;
        return;
    }
    if (agentScript_) agentScript_->DoScript();
}

// While weeks run, a script would open and switch windows under the run: what it does next, on
// a completed request or as a rule starts it, waits until the weeks are over.
void frmApp::HoldScripts() { scriptsHeld_ = true; }

void frmApp::ResumeScripts() {
    scriptsHeld_ = false;
    PlayOnWhenFree();
}

void frmApp::PlayOnWhenFree() {
    if (!scriptPlaysOnWhenResumed_ || ScriptMustWait()) return;
    scriptPlaysOnWhenResumed_ = false;
    Trap(kModule, "ResumeScripts", [&] {
        PlayScriptOn();
        DropEndedScript();
    });
}

void frmApp::Agent1_RequestComplete(AgentRequestId request) {
    Trap(kModule, "Agent1_RequestComplete", [&] {
        if (agentRequest_ == NoRequest || request != agentRequest_) return;
        agentRequest_ = NoRequest;
        PlayScriptOn();
        DropEndedScript();
    });
}

void frmApp::Agent1_Click() {
    Trap(kModule, "Agent1_Click", [&] {
        DropEndedScript();
        if (!agentScript_) {
            if (AskInBalloon("Pleased", "Would you like me to show you around?")) PlayScript("tour.txt");
            return;
        }
        if (agentRequest_ != NoRequest) Assistant().Stop(agentRequest_);
        // Closed without a button, the balloon skips ahead.
        std::optional<MsgResult> answer;
        Assistant().WhileAsking({}, [&] {
            answer = Platform().prompter->AssistantQuestion("What would you like to do?", MsgButtons::YesNoCancel,
                                                            {"&Continue", "&Skip Ahead", "&Exit"});
        });
        if (answer == MsgResult::Cancel) {
            agentScript_->MoveTo(qm::AgentScript::Conclusion);
        } else if (answer == MsgResult::Yes) {
            agentScript_->DoScript();
        } else {
            // The section skipped takes the weekly windows it opened with it.
            scriptHost_->CloseScriptWindows();
            agentScript_->MoveTo(qm::AgentScript::NextSection);
        }
        DropEndedScript();
    });
}

// Hiding the character, by any means, sends a playing script to its conclusion.
void frmApp::Agent1_VisibilityChanged(bool visible) {
    Trap(kModule, visible ? "Agent1_Show" : "Agent1_Hide", [&] {
        menus_.mnuHideShowAssistantItem->setText(visible ? "Hide the &Quillmarsh Assistant"
                                                         : "Show the &Quillmarsh Assistant");
        if (!visible && agentScript_) agentScript_->MoveTo(qm::AgentScript::Conclusion);
    });
}

void frmApp::mnuHideShowAssistantItem_Click() {
    ProjectAssistant& assistant = Assistant();
    if (!assistant.Character()) assistant.Load(*menus_.tlbApp);
    else if (assistant.IsVisible()) assistant.Hide();
    else assistant.Show();
}

// The character plays the animation while the question is open; the tour waits for the answer.
bool frmApp::AskInBalloon(const std::string& animation, const std::string& question) {
    std::optional<MsgResult> answer;
    Assistant().WhileAsking(animation, [&] {
        answer = Platform().prompter->AssistantQuestion(question, MsgButtons::YesNo, {});
    });
    return answer == MsgResult::Yes;
}

}  // namespace qm
