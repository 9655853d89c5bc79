#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "references/ScriptHost.h"

class QWidget;

namespace qm {

class frmApp;
class ProjectAssistant;

// What the assistant's scripts reach in the main window: its character and the windows the
// program has. The staffing, team interaction and stakeholder windows a script opens are
// modeless and the main window's weekly windows (WeeklyDialogs) keep them, one of each kind
// with the learner's; they are closed as Cancel when a week starts, so none stores last week's
// choices. A window whose tool the main window keeps off (the weekly windows of a finished
// project, staffing switched off) is not opened by a script either: its lines pass over.
// When the learner closes the window the script speaks of, the script moves on to its next
// section rather than talk on about it or open it again. While a modal window is open the script
// waits, so that it neither opens windows under it nor closes the window it belongs to; it plays
// on when the last one closes. It waits too while the learner has the main window minimised,
// rather than bring it back, or works in another program, whose window it would cover and whose
// keyboard it would take; it plays on when the learner is back in the program.
class AppScriptHost final : public QObject, public ScriptHost {
public:
    AppScriptHost(frmApp& app, ProjectAssistant& assistant);

    std::optional<CharacterPlace> CharacterHome() const override;
    std::string CharacterName() const override;
    AgentRequestId Animate(const std::string& animation, const std::string& text) override;
    AgentRequestId Speak(const std::string& text) override;
    AgentRequestId GestureToolButton(int16_t button, const std::string& text) override;
    AgentRequestId GestureForm(ScriptWindow window, const std::string& text) override;
    AgentRequestId GestureControl(ScriptControl control, const std::string& text) override;
    void MoveToForm(ScriptWindow window) override;
    void MoveCharacterTo(CharacterPlace place) override;
    void SetPendingRequest(AgentRequestId request) override;

    bool HasWindow(ScriptWindow window) const override;
    bool HasControl(ScriptControl control) const override;
    void ActivateWindow(ScriptWindow window) override;
    void CloseWindow(ScriptWindow window) override;
    void SelectWindowTab(ScriptWindow window, int16_t tab) override;
    void SelectReferencesNode(const std::string& key) override;
    void ShowToolbar() override;
    void WriteStatus(const std::string& text) override;

    // Closes the windows scripts opened, as Cancel would; answers whether one was open.
    bool CloseScriptWindows();
    // The script speaks of no window (yet): a new script starts, the character turns to a tool.
    void ForgetWindowSpokenOf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window shown for a constant; none when it is not open.
    QWidget* ShownWindow(ScriptWindow window) const;
    // The window shown for a constant, opened again when it is not and restored when the
    // learner minimised it; raises when it cannot open. It is the window spoken of from now on.
    QWidget& OpenWindow(ScriptWindow window);
    QWidget& Control(ScriptControl control);
    // The script's lines speak of the window with that frame from now on.
    void SpeakOf(QWidget& frame);
    // True when the learner could not open the window now, its tool being off.
    bool ToolIsOff(ScriptWindow window) const;
    // An action of the character that completes at once, for a line that passes over.
    AgentRequestId PassOver();
    // Closes as the script does; the closing does not count as the learner's.
    void CloseAsScript(const std::function<void()>& close);

    frmApp& app_;
    ProjectAssistant& assistant_;
    // The frame of the window the script's lines speak of: the window itself, or a child
    // window's frame in the main window.
    QPointer<QWidget> spokenOf_;
    bool closingAsScript_ = false;
};

}  // namespace qm
