#pragma once

#include <QLabel>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRect>
#include <QSvgRenderer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace qm {

// The assistant's figure: a frameless, translucent tool window over the main window that draws
// the character art (data/Chars/Wren.svg) in its current pose. The art's "body" group is always
// drawn; the group named after the pose (lower case) is drawn over it. While shown it keeps in
// front of the program's other windows while the program is the active one, and the learner
// can drag it about with the mouse. It steps aside from a modal window (a message box, the
// work-week window) while that is open, and back when it closes: what the learner must read or
// click is never under it or its balloon.
class AssistantCharacter : public QWidget {
    Q_OBJECT

public:
    explicit AssistantCharacter(QWidget* owner);

    // The pose drawn over the body; empty for none. A pose the art lacks draws the body only.
    void SetPose(const QString& pose);
    const QString& Pose() const { return pose_; }
    bool HasPose(const QString& pose) const;
    // Turns to point at a place (pixels of the main window's frame); it keeps pointing while it
    // speaks, until it walks on. Its balloons keep clear of `subject`, the control it talks
    // about, or of the controls of `subject`, the window it talks about.
    void PointAt(QPoint place, QWidget* subject = nullptr);
    void StopPointing();
    QPoint PointedAt() const { return pointedAt_; }
    // Shows the text in the speech balloon beside the character; empty hides it.
    void SetSpeech(const QString& text);
    QString Speech() const;
    // While a question is asked in its place the speech balloon stays hidden; it shows again
    // afterwards if the speech has not ended meanwhile.
    void HoldSpeech(bool held);
    // The speech balloon's window.
    QWidget* SpeechBalloon() const { return balloon_; }
    // Raises the figure and its speech balloon above the program's other windows, clear of the
    // modal windows open; in the background it only keeps clear of them.
    void ComeToFront();
    // Puts a balloon window (the speech's or a question's) beside the figure: left of it, the
    // balloon's bottom at the figure's middle; else the first of right of it, below the middle
    // on the left or right, above or below the figure that covers neither the subject talked
    // about (a control, or a window's controls) nor a box; else the nearest place on the
    // screen that covers none of them. Always whole on the screen.
    void PlaceBeside(QWidget& balloon) const;
    // The drawn part of the figure, in screen pixels.
    QRect Figure() const;
    // Where the figure stands (its top left, on the screen): while it has stepped aside from a
    // modal window, the place it comes back to, however the window closes and whatever the
    // window system makes of its moves meanwhile.
    QPoint StandingPlace() const;
    // The figure is moved on purpose, by the learner's drag or a walk: it stands where it is
    // moved to rather than come back to where it stood before it stepped aside. A walk under
    // way stops where it is.
    void StandWhereMoved();
    // Walks to `place` (its top left, on the screen) in `milliseconds`, at once when 0. While it
    // walks it stands, as StandingPlace says, where the walk ends.
    void WalkTo(QPoint place, int milliseconds);
    // Where it stands moves, as the main window it follows moves or resizes: it goes there, a
    // walk under way ends there, and it steps aside from the modal windows open from there.
    void MoveStandingPlace(QPoint place);

signals:
    void Clicked();
    void VisibilityChanged(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Has the window system keep the figure above the program's windows, or stack it as one of them.
    void KeepAbove(bool above);
    // Whether the window is the character's own: itself or one of its balloons.
    bool IsOwnWindow(const QWidget& window) const;
    // The frames of the open modal windows, other than the character's question.
    std::vector<QRect> ModalWindowFrames() const;
    // The frames of the shown boxes, message boxes and dialogs, modal or not, other than the
    // character's question.
    std::vector<QRect> BoxFrames() const;
    // What the speech keeps off of the subject, on the screen: a control whole, or a window's controls.
    std::vector<QRect> SubjectRects() const;
    // Puts the speech balloon, when it shows, where it keeps clear again.
    void KeepSpeechClear();
    // Steps aside from the modal windows open, or back to where it stood once they are gone.
    void KeepClearOfModalWindows();
    // Clips the window to the drawn figure, so that it shows without a compositor too.
    void UpdateMask();
    void Draw(QPainter& painter);

    QSvgRenderer art_;
    QString pose_;
    QPoint pointedAt_;
    bool pointing_ = false;
    QPointer<QWidget> subject_;
    QLabel* balloon_;
    bool speechHeld_ = false;
    // Another program is the active one.
    bool inBackground_ = false;
    // Where the left button went down on the figure, and whether it has moved far enough since
    // to be a drag rather than a click.
    std::optional<QPoint> pressedAt_;
    bool dragging_ = false;
    // Where it stood before it stepped aside from a modal window.
    std::optional<QPoint> placeBeforeSteppingAside_;
    // The walk under way and where it ends.
    QPointer<QPropertyAnimation> walk_;
    QPoint walkEnd_;
    bool Walking() const;
};

}  // namespace qm
