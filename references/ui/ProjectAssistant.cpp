#include "references/ui/ProjectAssistant.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "references/ui/AssistantRestPlace.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {

constexpr int kWalkMilliseconds = 900;
constexpr int kGestureMilliseconds = 700;
constexpr int kAnimationMilliseconds = 1200;

int16_t Near(double value) { return ToInt16(value); }

}  // namespace

ProjectAssistant::ProjectAssistant(QWidget& app) : QObject(&app), app_(app) {
    connect(&requests_, &AgentRequestQueue::RequestComplete, this, &ProjectAssistant::RequestComplete);
}

int ProjectAssistant::SpeechMilliseconds(const std::string& text) {
    return std::max(1500, 60 * static_cast<int>(text.size()));
}

void ProjectAssistant::Load(QToolBar& toolbar) {
    if (!character_) {
        character_ = new AssistantCharacter(&app_);
        connect(character_, &AssistantCharacter::Clicked, this, &ProjectAssistant::Clicked);
        connect(character_, &AssistantCharacter::VisibilityChanged, this, &ProjectAssistant::VisibilityChanged);
        qApp->installEventFilter(this);
    }
    toolbar_ = &toolbar;
    frameOrigin_ = FrameOrigin();
    restPlace_ = RestPlace();
    character_->move(frameOrigin_ + restPlace_);
    Show();
}

QPoint ProjectAssistant::RestPlace() const {
    const QPoint place(toolbar_ ? Near(toolbar_->width() - 150.0) : 0, 40);
    if (!character_) return place;
    return AssistantRestPlace(app_, place, character_->Figure().translated(-character_->pos()));
}

bool ProjectAssistant::eventFilter(QObject* watched, QEvent* event) {
    // Once the frame's own layout has followed the move or resize. The rest place keeps clear of
    // the child windows, so their changes count as well, and so does the workspace moving or
    // resizing under them, as when the toolbar hides or shows: the child windows stay put in it.
    const QEvent::Type type = event->type();
    const bool moved = type == QEvent::Move || type == QEvent::Resize;
    const bool appChanged = watched == &app_ && moved;
    auto* workspace = qobject_cast<QMdiArea*>(watched);
    const bool workspaceChanged = workspace && moved && app_.isAncestorOf(workspace);
    auto* child = qobject_cast<QMdiSubWindow*>(watched);
    const bool childChanged = child && app_.isAncestorOf(child) &&
                              (moved || type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange);
    if (appChanged || workspaceChanged || childChanged) QTimer::singleShot(0, this, &ProjectAssistant::FollowApp);
    return false;
}

// Where the figure stands follows the frame, not where it stepped aside to from a modal window:
// from there it steps aside again, clear of the modal windows, which stay where they are.
void ProjectAssistant::FollowApp() {
    if (!character_) return;
    const QPoint place = character_->StandingPlace() - frameOrigin_;
    const bool atRest = place == restPlace_;
    frameOrigin_ = FrameOrigin();
    restPlace_ = RestPlace();
    character_->MoveStandingPlace(frameOrigin_ + (atRest ? restPlace_ : place));
}

void ProjectAssistant::WhileAsking(const std::string& pose, const std::function<void()>& ask) {
    if (!character_) return ask();
    QPointer<AssistantCharacter> character(character_);
    const QString poseBefore = character->Pose();
    requests_.Hold();
    character->HoldSpeech(true);
    if (!pose.empty()) character->SetPose(QString::fromStdString(pose));
    auto resume = [&] {
        if (character) {
            character->SetPose(requests_.IsIdle() ? QString() : poseBefore);
            character->HoldSpeech(false);
        }
        requests_.Release();
    };
    try {
        ask();
    } catch (...) {
        resume();
        throw;
    }
    resume();
}

AssistantCharacter& ProjectAssistant::LoadedCharacter() const {
    if (!character_) Raise(ErrorNumber::ObjectNotSet, "ProjectAssistant", "The assistant character is not loaded");
    return *character_;
}

QPoint ProjectAssistant::FrameOrigin() const { return app_.frameGeometry().topLeft(); }

QPointF ProjectAssistant::CentreInFrame(QWidget& target) const {
    const QPoint topLeft = target.mapToGlobal(QPoint(0, 0)) - FrameOrigin();
    return {topLeft.x() + target.width() / 2.0, topLeft.y() + target.height() / 2.0};
}

std::optional<CharacterPlace> ProjectAssistant::Place() const {
    if (!character_) return std::nullopt;
    const QPoint place = character_->StandingPlace() - FrameOrigin();
    return CharacterPlace{CheckedInt16(place.x()), CheckedInt16(place.y())};
}

std::optional<CharacterPlace> ProjectAssistant::ScriptHome() {
    const std::optional<CharacterPlace> home = Place();
    scriptHomeAtRest_.reset();
    if (home && QPoint(home->left, home->top) == restPlace_) scriptHomeAtRest_ = restPlace_;
    return home;
}

void ProjectAssistant::PositionForm(QWidget& window) {
    const AssistantCharacter& character = LoadedCharacter();
    int x = character.x() - window.frameGeometry().width();
    if (x < 10) x = character.x() + character.width();
    window.move(x, character.y());
}

AgentRequestId ProjectAssistant::MoveTo(CharacterPlace place) {
    AssistantCharacter& character = LoadedCharacter();
    QPointer<AssistantCharacter> target(&character);
    // The walk takes a little less than its request, so that it has ended when the request completes.
    return requests_.Enqueue(
        [this, target, place] {
            if (!target) return;
            target->StopPointing();
            target->SetPose("walk");
            const QPoint wanted(place.left, place.top);
            const QPoint destination = FrameOrigin() + (wanted == scriptHomeAtRest_ ? restPlace_ : wanted);
            target->WalkTo(destination, requests_.Scaled(kWalkMilliseconds) * 4 / 5);
        },
        kWalkMilliseconds);
}

AgentRequestId ProjectAssistant::GestureAt(CharacterPlace place, QWidget* subject) {
    QPointer<AssistantCharacter> target(&LoadedCharacter());
    QPointer<QWidget> about(subject);
    return requests_.Enqueue(
        [target, place, about] { if (target) target->PointAt(QPoint(place.left, place.top), about); },
        kGestureMilliseconds);
}

AgentRequestId ProjectAssistant::Speak(const std::string& text) {
    QPointer<AssistantCharacter> target(&LoadedCharacter());
    const QString speech = QString::fromStdString(text);
    const int milliseconds = SpeechMilliseconds(text);
    // An action of its own, queued right after the speech, closes the balloon and ends the
    // speaking pose.
    auto request = requests_.Enqueue(
        [this, target, speech] {
            if (!target) return;
            target->SetPose("speak");
            target->SetSpeech(speech);
            if (target->isVisible()) voice_.Say(speech);
        },
        milliseconds);
    requests_.Enqueue([target] { if (target) { target->SetSpeech({}); target->SetPose({}); } }, 0);
    return request;
}

// A speech's balloon stays up until the closing action queued after it runs. A stop that cancels
// anything cancels the front of the queue, which is then the speech showing or its closing
// action: the balloon closes here, or it would stay up for good.
void ProjectAssistant::Stop(AgentRequestId request) {
    if (requests_.Stop(request) && character_) character_->SetSpeech({});
}

AgentRequestId ProjectAssistant::Play(const std::string& animation) {
    QPointer<AssistantCharacter> target(&LoadedCharacter());
    const QString pose = QString::fromStdString(animation);
    // An animation the character does not have completes at once.
    const int milliseconds = target->HasPose(pose) ? kAnimationMilliseconds : 0;
    return requests_.Enqueue([target, pose] { if (target) target->SetPose(pose); }, milliseconds);
}

AgentRequestId ProjectAssistant::Animate(const std::string& animation, const std::string& text) {
    Play(animation);
    if (text.empty()) return NoRequest;
    return Speak(text);
}

AgentRequestId ProjectAssistant::GestureToolButton(QToolBar& toolbar, int16_t index, const std::string& text) {
    const auto actions = toolbar.actions();
    if (index < 1 || index > actions.size()) Raise(ErrorNumber::InvalidArgument, "tlbApp", "Index out of bounds");
    QWidget* button = toolbar.widgetForAction(actions[index - 1]);
    if (!button) Raise(ErrorNumber::InvalidArgument, "tlbApp", "Index out of bounds");
    const int16_t x = Near(CentreInFrame(*button).x());
    MoveTo({x, 40});
    GestureAt({x, 100}, button);
    Speak(text);
    return GestureAt({x, 100}, button);
}

void ProjectAssistant::MoveToForm(QWidget& window) {
    const QPointF centre = CentreInFrame(window);
    MoveTo({Near(centre.x()), Near(centre.y())});
}

AgentRequestId ProjectAssistant::GestureForm(QWidget& window, const std::string& text) {
    const QPointF centre = CentreInFrame(window);
    const int16_t x = Near(centre.x());
    const int16_t y = Near(centre.y());
    MoveTo({x, y});
    GestureAt({x, AddInt16(y, 60)}, &window);
    return Speak(text);
}

AgentRequestId ProjectAssistant::GestureControl(QWidget& control, const std::string& text) {
    const QPointF centre = CentreInFrame(control);
    const int16_t y = Near(centre.y());
    MoveTo({Near(centre.x() + 10), y});
    GestureAt({Near(centre.x()), AddInt16(y, 60)}, &control);
    return Speak(text);
}

bool ProjectAssistant::IsVisible() const { return character_ && character_->isVisible(); }

// Showing and hiding act at once, ahead of the queued actions: the learner's choice is not kept
// waiting behind a long speech.
void ProjectAssistant::Show() {
    LoadedCharacter().show();
    shown_ = true;
}

void ProjectAssistant::Hide() {
    LoadedCharacter().hide();
    shown_ = false;
}

void ProjectAssistant::Activate() {
    if (shown_) LoadedCharacter().show();
}

void ProjectAssistant::Deactivate() {
    if (shown_) LoadedCharacter().hide();
}

}  // namespace qm
