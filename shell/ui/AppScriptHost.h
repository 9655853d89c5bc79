#pragma once

#include <QPointer>
#include <optional>
#include <string>

#include "references/ScriptHost.h"

class QWidget;

namespace qm {

class frmApp;
class frmStaffing;
class frmStakeholders;
class frmTeamInteraction;
class ProjectAssistant;

// What the assistant's scripts reach in the main window: its character and the windows the
// program has. The staffing, team interaction and stakeholder windows a script opens are
// modeless; they are closed as Cancel when a week starts, so none stores last week's choices.
class AppScriptHost final : public ScriptHost {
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

private:
    // The window shown for a constant; none when it is not open.
    QWidget* ShownWindow(ScriptWindow window) const;
    // The window shown for a constant, opened again when it is not; raises when it cannot open.
    QWidget& OpenWindow(ScriptWindow window);
    QWidget& Control(ScriptControl control);

    frmApp& app_;
    ProjectAssistant& assistant_;
    QPointer<frmStaffing> staffing_;
    QPointer<frmTeamInteraction> teamInteraction_;
    QPointer<frmStakeholders> stakeholders_;
};

}  // namespace qm
