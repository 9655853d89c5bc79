/*
 * Stands in for the script host in tests. Each action appends a line to `calls`, and gestures and
 * speech hand out request ids from one counter. The public fields let a test set what the host
 * reports, such as the character's home, windows taken away and reference nodes. Bounds checks
 * come before recording, so a rejected call leaves no line in `calls`.
 */
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "references/ScriptHost.h"
#include "runtime/RuntimeError.h"

namespace qm::test {

// A script host that records every call as a line of text ("ActivateWindow FRMPLANNING") and
// answers character actions with increasing request ids. It knows every window by default;
// the planning, reports, staffing and team interaction windows have tab controls with 4 tabs,
// the toolbar 7 buttons (as the main window has), and the reference tree the nodes in `nodes`.
class RecordingScriptHost final : public ScriptHost {
public:
    std::vector<std::string> calls;
    // Set to nullopt to make the host report no home for the character.
    std::optional<CharacterPlace> character = CharacterPlace{600, 40};
    // A window put here makes HasWindow false for it, and HasControl false for every control that
    // ControlWindow places in it.
    std::set<ScriptWindow> missingWindows;
    std::set<std::string> nodes = {"Inbox", "Library"};
    // Holds only what SetPendingRequest last stored; nothing here reads it.
    AgentRequestId pending = NoRequest;
    // The last id handed out; each NewRequest returns one more, so two requests after a start of N
    // give N+1 and N+2.
    AgentRequestId lastRequest = NoRequest;
    // WriteStatus appends without separators, so two writes of "a" and "b" read "ab".
    std::string status;

    std::optional<CharacterPlace> CharacterHome() const override { return character; }
    std::string CharacterName() const override { return "Wren"; }
    AgentRequestId Animate(const std::string& animation, const std::string& text) override {
        Record("Animate " + animation + " '" + text + "'");
        // Empty text is recorded but takes no request id, so lastRequest stays as it was.
        if (text.empty()) return NoRequest;
        return NewRequest();
    }
    AgentRequestId Speak(const std::string& text) override {
        Record("Speak '" + text + "'");
        return NewRequest();
    }
    AgentRequestId GestureToolButton(int16_t button, const std::string& text) override {
        // Buttons 1 to 7 match the toolbar's 7 buttons; button 0 or 8 raises InvalidArgument.
        if (button < 1 || button > 7) Raise(ErrorNumber::InvalidArgument, "tlbApp", "Index out of bounds");
        Record("GestureToolButton " + std::to_string(button) + " '" + text + "'");
        return NewRequest();
    }
    AgentRequestId GestureForm(ScriptWindow window, const std::string& text) override {
        Record("GestureForm " + std::string(FormConstant(window)) + " '" + text + "'");
        return NewRequest();
    }
    AgentRequestId GestureControl(ScriptControl control, const std::string& text) override {
        Record("GestureControl " + std::string(ControlConstant(control)) + " '" + text + "'");
        return NewRequest();
    }
    void MoveToForm(ScriptWindow window) override { Record("MoveToForm " + std::string(FormConstant(window))); }
    void MoveCharacterTo(CharacterPlace place) override {
        Record("MoveTo " + std::to_string(place.left) + " " + std::to_string(place.top));
    }
    void SetPendingRequest(AgentRequestId request) override { pending = request; }

    bool HasWindow(ScriptWindow window) const override { return !missingWindows.contains(window); }
    bool HasControl(ScriptControl control) const override { return HasWindow(ControlWindow(control)); }
    void ActivateWindow(ScriptWindow window) override { Record("ActivateWindow " + std::string(FormConstant(window))); }
    void CloseWindow(ScriptWindow window) override { Record("CloseWindow " + std::string(FormConstant(window))); }
    void SelectWindowTab(ScriptWindow window, int16_t tab) override {
        const bool hasTabs = window == ScriptWindow::Planning || window == ScriptWindow::Reports ||
                             window == ScriptWindow::Staffing || window == ScriptWindow::TeamInteraction;
        if (!hasTabs) Raise(ErrorNumber::InvalidArgument, std::string(FormConstant(window)), "The window has no tabs");
        // Tabs run 0 to 3 for the four tabs; tab 4 raises "Invalid tab".
        if (tab < 0 || tab > 3) Raise(ErrorNumber::InvalidArgument, std::string(FormConstant(window)), "Invalid tab");
        Record("SelectWindowTab " + std::string(FormConstant(window)) + " " + std::to_string(tab));
    }
    void SelectReferencesNode(const std::string& key) override {
        // Only keys in `nodes` can be selected; any other key raises before the call is recorded.
        if (!nodes.contains(key)) Raise(35601, "tvwReferences", "Element not found");
        Record("SelectReferencesNode " + key);
    }
    void ShowToolbar() override { Record("ShowToolbar"); }
    void WriteStatus(const std::string& text) override { status += text; }

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
    AgentRequestId NewRequest() { return ++lastRequest; }
};

}  // namespace qm::test
