#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "references/ScriptTargets.h"

namespace qm {

// Identifies one queued action of the assistant character; the character reports it when the
// action has completed. NoRequest stands for none.
using AgentRequestId = int64_t;
inline constexpr AgentRequestId NoRequest = 0;

// Where the character stands, in pixels of the main window's frame.
struct CharacterPlace {
    int16_t left = 0;
    int16_t top = 0;
};

// What assistant scripts reach outside the model through: the character and the program's
// windows. The main window implements it; tests use a recording stand-in. Operations that
// cannot be done (a window without tabs, a missing reference node or toolbar button) raise a
// RuntimeError.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // The character's place; none while no character is loaded.
    virtual std::optional<CharacterPlace> CharacterHome() const = 0;
    // The character's name, as the status text shows who spoke.
    virtual std::string CharacterName() const = 0;
    // Plays the animation; with a text, then says it and answers that request, else none.
    virtual AgentRequestId Animate(const std::string& animation, const std::string& text) = 0;
    virtual AgentRequestId Speak(const std::string& text) = 0;
    // Walks to toolbar button `button` (1-based), points at it, says the text and points again;
    // answers the last pointing.
    virtual AgentRequestId GestureToolButton(int16_t button, const std::string& text) = 0;
    // Walks to the window's centre, points below it and says the text; answers the speech.
    virtual AgentRequestId GestureForm(ScriptWindow window, const std::string& text) = 0;
    // Walks beside the control's centre, points below it and says the text; answers the speech.
    virtual AgentRequestId GestureControl(ScriptControl control, const std::string& text) = 0;
    // Walks to the window's centre without waiting.
    virtual void MoveToForm(ScriptWindow window) = 0;
    // Walks to a place without waiting.
    virtual void MoveCharacterTo(CharacterPlace place) = 0;
    // The request the playing script waits for; NoRequest waits for the learner's click.
    virtual void SetPendingRequest(AgentRequestId request) = 0;

    // Whether the program has that window or control to show.
    virtual bool HasWindow(ScriptWindow window) const = 0;
    virtual bool HasControl(ScriptControl control) const = 0;
    // Opens the window or brings it forward.
    virtual void ActivateWindow(ScriptWindow window) = 0;
    virtual void CloseWindow(ScriptWindow window) = 0;
    // Shows tab `tab` (from 0) of the window's tab control.
    virtual void SelectWindowTab(ScriptWindow window, int16_t tab) = 0;
    // Selects the reference tree's node with that key, shows its page and scrolls it into view.
    virtual void SelectReferencesNode(const std::string& key) = 0;
    // Shows the main toolbar if it is hidden.
    virtual void ShowToolbar() = 0;
    // Appends text to the week's status text and the history.
    virtual void WriteStatus(const std::string& text) = 0;
};

}  // namespace qm
