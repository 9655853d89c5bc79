#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "references/ScriptHost.h"
#include "references/ui/AgentRequestQueue.h"
#include "references/ui/AssistantCharacter.h"
#include "references/ui/AssistantVoice.h"

class QToolBar;

namespace qm {

// The animated assistant: one character per run, placed near the right end of the main toolbar,
// that walks, points, plays animations and speaks. Every action is queued and answers its
// request id; the queue reports each id when the action has played. Places are pixels of the
// main window's frame; targets are mapped into it through their parents.
class ProjectAssistant : public QObject {
    Q_OBJECT

public:
    static constexpr const char* Name = "Wren";

    explicit ProjectAssistant(QWidget& app);

    // Creates the character, puts it at its rest place and shows it. The rest place is 150
    // pixels left of the toolbar's right end, 40 pixels down, moved to the nearest place that
    // covers no title bar button, toolbar button or menu title, nor a child window where the
    // workspace has room. From then on the character moves with the main window; at its rest
    // place it keeps to the rest place of the window's new size, of its workspace's new place
    // and size and of its child windows' new places.
    void Load(QToolBar& toolbar);
    // Runs `ask`, a question in the balloon, in place of the speech: meanwhile the queued actions
    // wait, the speech balloon is hidden and the character shows `pose` (an empty one keeps the
    // pose it has). After it the character takes up its pose again, or its rest pose when
    // nothing is queued.
    void WhileAsking(const std::string& pose, const std::function<void()>& ask);
    // Places a window beside the character: its right edge at the character's left, or right of
    // the character when there is no room.
    void PositionForm(QWidget& window);
    // Walks to the centre of toolbar button `index` (from 1), points below it, says the text and
    // points again; answers the last pointing.
    AgentRequestId GestureToolButton(QToolBar& toolbar, int16_t index, const std::string& text);
    // Walks to the window's centre, without waiting.
    void MoveToForm(QWidget& window);
    // Walks to the window's centre, points 60 pixels below it and says the text, its balloon
    // clear of the window's controls; answers the speech.
    AgentRequestId GestureForm(QWidget& window, const std::string& text);
    // Walks 10 pixels right of the control's centre, points 60 pixels below the centre and says
    // the text; answers the speech.
    AgentRequestId GestureControl(QWidget& control, const std::string& text);
    // Plays the animation; with a text, says it and answers the speech, else none.
    AgentRequestId Animate(const std::string& animation, const std::string& text);
    AgentRequestId Speak(const std::string& text);
    AgentRequestId Play(const std::string& animation);
    AgentRequestId MoveTo(CharacterPlace place);
    // Points at the place; the balloons keep clear of `subject`, the control talked about.
    AgentRequestId GestureAt(CharacterPlace place, QWidget* subject = nullptr);
    // Cancels the request and those queued before it. A speech showing ends with them.
    void Stop(AgentRequestId request);

    bool IsVisible() const;
    void Show();
    void Hide();
    void Activate();
    void Deactivate();
    // The character; none before Load.
    AssistantCharacter* Character() const { return character_; }
    // Where the character stands; none before Load.
    std::optional<CharacterPlace> Place() const;
    // Where a script starting now takes the character back to at its end: where it stands. From
    // its rest place, a walk back there later goes to the rest place as it is by then, which the
    // windows opened or moved in the meantime may have shifted.
    std::optional<CharacterPlace> ScriptHome();
    AgentRequestQueue& Requests() { return requests_; }
    // Whether the character speaks aloud as well as in its balloon.
    bool SpeaksAloud() const { return voice_.IsOn(); }

    // How long saying the text lasts, in milliseconds, before the time scale.
    static int SpeechMilliseconds(const std::string& text);

signals:
    void RequestComplete(qm::AgentRequestId request);
    void Clicked();
    void VisibilityChanged(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint RestPlace() const;
    // Keeps the character's place in the main window's frame after the frame moved or resized.
    void FollowApp();
    // A target's centre, in pixels of the main window's frame, unrounded.
    QPointF CentreInFrame(QWidget& target) const;
    QPoint FrameOrigin() const;
    AssistantCharacter& LoadedCharacter() const;

    QWidget& app_;
    QPointer<AssistantCharacter> character_;
    QPointer<QToolBar> toolbar_;
    // The frame's origin and the character's rest place in it, as last followed.
    QPoint frameOrigin_;
    QPoint restPlace_;
    // The rest place the last script started from, when it started from rest.
    std::optional<QPoint> scriptHomeAtRest_;
    AgentRequestQueue requests_;
    AssistantVoice voice_;
    bool shown_ = false;
};

}  // namespace qm
