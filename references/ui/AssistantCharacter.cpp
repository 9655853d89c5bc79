#include "references/ui/AssistantCharacter.h"

#include <QApplication>
#include <QAbstractScrollArea>
#include <QBitmap>
#include <QDialog>
#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "runtime/Platform.h"
#include "runtime/ui/ChildPlacement.h"
#include "runtime/ui/ClearPlace.h"
#include "runtime/ui/PlainTextLabel.h"
#include "runtime/ui/ProgramFront.h"

namespace qm {

namespace {

constexpr int kSize = 96;

QString ArtFile() {
    return QString::fromStdString(Platform().programFolder) + "/Data/Chars/Wren.svg";
}

}  // namespace

AssistantCharacter::AssistantCharacter(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      art_(ArtFile()),
      balloon_(PlainTextLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint)) {
    setObjectName("AssistantCharacter");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSize, kSize);
    // Without a compositor the translucent background shows black: only the mask keeps the
    // window to the figure, so it is in place before the window first shows.
    UpdateMask();
    balloon_->setObjectName("AssistantBalloon");
    balloon_->setWordWrap(true);
    balloon_->setMaximumWidth(260);
    balloon_->setMargin(8);
    balloon_->setStyleSheet("QLabel { background: #fffbe6; color: #202020; border: 1px solid #806040; border-radius: 8px; }");
    balloon_->hide();
    qApp->installEventFilter(this);
    KeepAbove(ProgramFront::Watch().InFront());
    connect(&ProgramFront::Watch(), &ProgramFront::InFrontChanged, this, [this](bool inFront) { KeepAbove(inFront); });
}

// A click on a window's title bar reaches the window manager only, which raises the window
// without a word to the program; so while the program is in front (as the window manager has
// it, see ProgramFront) the window system itself keeps the figure above the program's windows,
// whatever raises them. In the background the figure stacks as a window of the program again,
// not over other programs, and raises itself no more; the speech balloon, which no window
// manager stacks, waits hidden until the program is in front again.
void AssistantCharacter::KeepAbove(bool above) {
    inBackground_ = !above;
    SetSpeech(balloon_->text());
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    if (flags == windowFlags()) return;
    // Set on the shown window as it is: setWindowFlags would hide and show the figure again.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) window->setFlags(flags);
}

void AssistantCharacter::SetPose(const QString& pose) {
    pose_ = pose;
    UpdateMask();
    update();
}

void AssistantCharacter::PointAt(QPoint place, QWidget* subject) {
    pointedAt_ = place;
    pointing_ = true;
    subject_ = subject;
    SetPose("point");
}

void AssistantCharacter::StopPointing() {
    pointing_ = false;
    subject_ = nullptr;
    UpdateMask();
    update();
}

bool AssistantCharacter::HasPose(const QString& pose) const { return art_.elementExists(pose.toLower()); }

void AssistantCharacter::SetSpeech(const QString& text) {
    balloon_->setText(text);
    if (text.isEmpty() || !isVisible() || speechHeld_ || inBackground_) {
        balloon_->hide();
        return;
    }
    balloon_->adjustSize();
    PlaceBeside(*balloon_);
    balloon_->show();
}

QString AssistantCharacter::Speech() const { return balloon_->isVisible() ? balloon_->text() : QString(); }

void AssistantCharacter::HoldSpeech(bool held) {
    speechHeld_ = held;
    SetSpeech(balloon_->text());
}

void AssistantCharacter::ComeToFront() {
    if (!isVisible()) return;
    KeepClearOfModalWindows();
    if (inBackground_) return;
    raise();
    if (balloon_->isVisible()) {
        PlaceBeside(*balloon_);
        balloon_->raise();
    }
}

bool AssistantCharacter::IsOwnWindow(const QWidget& window) const {
    return &window == this || &window == balloon_ || window.objectName() == "AssistantBalloon";
}

// Another window of the program that shows, turns active or is clicked would cover the figure:
// the window manager raises a window on a click even when it is active already. The figure
// comes to the front again once that window is up. A modal window that moves or closes may
// free or cover the figure's place. Menus and tool tips float above everything anyway.
bool AssistantCharacter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool clicked = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
    const bool raised = clicked || type == QEvent::Show || type == QEvent::WindowActivate;
    const bool placeChanged = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide;
    if (!raised && !placeChanged) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isVisible()) return false;
    QWidget* window = widget->window();
    if (!clicked && window != widget) return false;
    if (IsOwnWindow(*window) || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) return false;
    if (raised)
        QTimer::singleShot(0, this, &AssistantCharacter::ComeToFront);
    else if (window->isModal() || placeBeforeSteppingAside_)
        QTimer::singleShot(0, this, &AssistantCharacter::KeepClearOfModalWindows);
    // A box the window system places after it shows, or that the learner moves, may come over
    // the speech.
    if (placeChanged && qobject_cast<QDialog*>(window)) QTimer::singleShot(0, this, &AssistantCharacter::KeepSpeechClear);
    return false;
}

std::vector<QRect> AssistantCharacter::BoxFrames() const {
    std::vector<QRect> frames;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QDialog*>(window) && !IsOwnWindow(*window))
            frames.push_back(window->frameGeometry());
    return frames;
}

std::vector<QRect> AssistantCharacter::SubjectRects() const {
    std::vector<QRect> rects;
    if (!subject_ || !subject_->isVisible()) return rects;
    const auto onScreen = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); };
    const bool isWindow = subject_->isWindow() || qobject_cast<QMdiSubWindow*>(subject_->parentWidget());
    if (!isWindow) return {onScreen(*subject_)};
    // A window's controls are the shown widgets that hold no shown widget of their own, and the
    // scrolling areas (grids, lists, trees, pages) whole; a window holding none is one itself.
    std::vector<const QWidget*> pending{subject_};
    while (!pending.empty()) {
        const QWidget* widget = pending.back();
        pending.pop_back();
        bool holdsShown = false;
        if (widget == subject_ || !qobject_cast<const QAbstractScrollArea*>(widget)) {
            for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisible() || child->isWindow()) continue;
                holdsShown = true;
                pending.push_back(child);
            }
        }
        if (!holdsShown) rects.push_back(onScreen(*widget));
    }
    return rects;
}

void AssistantCharacter::KeepSpeechClear() {
    if (balloon_->isVisible()) PlaceBeside(*balloon_);
}

std::vector<QRect> AssistantCharacter::ModalWindowFrames() const {
    std::vector<QRect> frames;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isModal() && !IsOwnWindow(*window)) frames.push_back(window->frameGeometry());
    return frames;
}

QRect AssistantCharacter::Figure() const {
    const QRect drawn = mask().isEmpty() ? rect() : mask().boundingRect();
    return drawn.translated(pos());
}

QPoint AssistantCharacter::StandingPlace() const {
    return placeBeforeSteppingAside_.value_or(Walking() ? walkEnd_ : pos());
}

bool AssistantCharacter::Walking() const { return walk_ && walk_->state() == QAbstractAnimation::Running; }

void AssistantCharacter::StandWhereMoved() {
    placeBeforeSteppingAside_.reset();
    if (walk_) walk_->stop();
}

void AssistantCharacter::WalkTo(QPoint place, int milliseconds) {
    StandWhereMoved();
    if (milliseconds <= 0) {
        move(place);
        return;
    }
    walkEnd_ = place;
    walk_ = new QPropertyAnimation(this, "pos", this);
    walk_->setDuration(milliseconds);
    walk_->setEndValue(place);
    walk_->start(QAbstractAnimation::DeleteWhenStopped);
}

void AssistantCharacter::MoveStandingPlace(QPoint place) {
    if (Walking()) {
        walkEnd_ = place;
        walk_->setEndValue(place);
        return;
    }
    placeBeforeSteppingAside_.reset();
    move(place);
    KeepClearOfModalWindows();
}

// A walk goes on while no modal window is open. One that opens mid-walk ends the walk where it
// was going, and the figure steps aside from there: it comes back to the walk's end, not to the
// point the walk had reached.
void AssistantCharacter::KeepClearOfModalWindows() {
    if (!isVisible()) return;
    const std::vector<QRect> modal = ModalWindowFrames();
    if (Walking() && modal.empty()) return;
    const QPoint home = StandingPlace();
    if (walk_) walk_->stop();
    placeBeforeSteppingAside_.reset();
    QPoint place = home;
    if (!modal.empty() && screen()) {
        const QRect figure = Figure().translated(home - pos());
        if (const auto clear = NearestClearPlace(figure, modal, screen()->availableGeometry()))
            place = home + clear->topLeft() - figure.topLeft();
    }
    if (place != home) placeBeforeSteppingAside_ = home;
    if (place != pos()) move(place);
}

void AssistantCharacter::PlaceBeside(QWidget& balloon) const {
    const QSize size = balloon.frameGeometry().size();
    const QRect figure = geometry();
    const int left = figure.left() - size.width() - 4;
    const int right = figure.right() + 5;
    const int middle = figure.center().y();
    const int centred = figure.center().x() - size.width() / 2;
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    // A place that runs off the screen is pushed back onto it, as far as the balloon fits.
    const auto onScreen = [&](QPoint place) {
        if (screenArea.isEmpty()) return place;
        place.setX(std::max(screenArea.left(), std::min(place.x(), screenArea.right() + 1 - size.width())));
        place.setY(std::max(screenArea.top(), std::min(place.y(), screenArea.bottom() + 1 - size.height())));
        return place;
    };
    // What the learner reads or clicks: every box and the controls spoken of.
    std::vector<QRect> kept = BoxFrames();
    for (const QRect& control : SubjectRects()) kept.push_back(control);
    std::vector<QRect> obstacles = kept;
    obstacles.push_back(Figure());
    const QPoint first = onScreen(QPoint(left < screenArea.left() ? right : left, middle - size.height()));
    std::optional<QPoint> place;
    for (QPoint candidate : {QPoint(left, middle - size.height()), QPoint(right, middle - size.height()),
                             QPoint(left, middle), QPoint(right, middle),
                             QPoint(centred, figure.top() - size.height() - 4), QPoint(centred, figure.bottom() + 5)}) {
        if (StandsClear(QRect(onScreen(candidate), size), obstacles)) {
            place = onScreen(candidate);
            break;
        }
    }
    // With no clear place beside the figure, the nearest clear one on the screen; with none at
    // all, the one clear of the figure that covers least of what the learner reads; else left
    // of the figure, or right of it at the screen's left edge.
    if (!place && !screenArea.isEmpty()) {
        const QRect wanted(first, size);
        if (auto clear = NearestClearPlace(wanted, obstacles, screenArea)) place = clear->topLeft();
        else if (auto least = LeastCoveringPlace(wanted, {Figure()}, kept, screenArea)) place = least->topLeft();
    }
    balloon.move(balloon.pos() + place.value_or(first) - balloon.frameGeometry().topLeft());
    KeepOnScreen(balloon);
}

void AssistantCharacter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter);
}

void AssistantCharacter::Draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (!art_.isValid()) {
        // Without its art the character is still there to click.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor("#8a5a32"));
        painter.drawEllipse(rect().adjusted(8, 8, -8, -8));
        return;
    }
    painter.setWindow(art_.viewBox());
    art_.render(&painter, "body", art_.boundsOnElement("body"));
    if (pointing_) art_.render(&painter, "point", art_.boundsOnElement("point"));
    const QString pose = pose_.toLower();
    if (!pose.isEmpty() && art_.elementExists(pose)) art_.render(&painter, pose, art_.boundsOnElement(pose));
}

void AssistantCharacter::UpdateMask() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Draw(painter);
    painter.end();
    setMask(QBitmap::fromImage(image.createAlphaMask()));
}

void AssistantCharacter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressedAt_ = event->position().toPoint();
    dragging_ = false;
}

// Dragged by the figure as a desktop character is: it follows the pointer once the pointer has
// moved past the platform's drag distance.
void AssistantCharacter::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint offset = event->position().toPoint() - *pressedAt_;
    if (!dragging_ && offset.manhattanLength() < QApplication::startDragDistance()) return;
    dragging_ = true;
    StandWhereMoved();
    move(event->globalPosition().toPoint() - *pressedAt_);
}

void AssistantCharacter::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool dragged = dragging_;
    pressedAt_.reset();
    dragging_ = false;
    // A drag ends where it is dropped; only a press and release in place is a click.
    if (!dragged && rect().contains(event->position().toPoint())) emit Clicked();
}

void AssistantCharacter::moveEvent(QMoveEvent*) {
    if (balloon_->isVisible()) PlaceBeside(*balloon_);
}

void AssistantCharacter::showEvent(QShowEvent*) { emit VisibilityChanged(true); }

// Only an explicit hide counts, not the main window being minimised.
void AssistantCharacter::hideEvent(QHideEvent*) {
    balloon_->hide();
    if (isHidden()) emit VisibilityChanged(false);
}

}  // namespace qm
