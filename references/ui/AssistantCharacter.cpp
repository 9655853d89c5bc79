#include "references/ui/AssistantCharacter.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "runtime/Platform.h"
#include "runtime/ui/ChildPlacement.h"
#include "runtime/ui/PlainTextLabel.h"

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
}

void AssistantCharacter::SetPose(const QString& pose) {
    pose_ = pose;
    UpdateMask();
    update();
}

void AssistantCharacter::PointAt(QPoint place) {
    pointedAt_ = place;
    pointing_ = true;
    SetPose("point");
}

void AssistantCharacter::StopPointing() {
    pointing_ = false;
    UpdateMask();
    update();
}

bool AssistantCharacter::HasPose(const QString& pose) const { return art_.elementExists(pose.toLower()); }

void AssistantCharacter::SetSpeech(const QString& text) {
    balloon_->setText(text);
    if (text.isEmpty() || !isVisible() || speechHeld_) {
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
    raise();
    if (balloon_->isVisible()) balloon_->raise();
}

// Another window of the program that shows or turns active would cover the figure: it comes to
// the front again once that window is up. Menus and tool tips float above everything anyway.
bool AssistantCharacter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowActivate) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || window == this || window == balloon_ || !isVisible()) return false;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) return false;
    QTimer::singleShot(0, this, &AssistantCharacter::ComeToFront);
    return false;
}

void AssistantCharacter::PlaceBeside(QWidget& balloon) const {
    QPoint place = pos() + QPoint(-balloon.width() - 4, height() / 2 - balloon.height());
    if (place.x() < 0) place.setX(x() + width() + 4);
    balloon.move(place);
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
