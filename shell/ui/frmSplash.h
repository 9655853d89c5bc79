#pragma once

#include <QDialog>

class QLabel;
class QMediaPlayer;
class QVideoFrame;

namespace qm {

// The start-up window. It raises Load on its first activation, when the main window builds the
// first session, then plays the introduction video, and raises Unload once the video has played
// to its end, after it has closed. A key (in the splash or in its owner's window, which has the
// focus once it shows) or a click closes it early without Unload. The artwork shows until the
// video's first frame. Without a video it can play (no regular file, no decoders) the artwork
// stays for a few seconds instead and then the window ends as the video would, so the program
// starts the same way everywhere. While the Load handler runs (an error box of the first session
// may stay open for long) the window is not closed: its owner may delete it on close. A close
// asked for meanwhile happens once the handler has returned.
class frmSplash : public QDialog {
    Q_OBJECT

public:
    // How long the artwork stands in for a video that cannot be played.
    static constexpr int kArtworkMilliseconds = 4000;

    // "intro.mpg" in the program's Data folder.
    static QString IntroVideoFile();

    explicit frmSplash(QWidget* owner = nullptr, const QString& videoFile = IntroVideoFile(),
                       int artworkMilliseconds = kArtworkMilliseconds);

signals:
    void Load();
    void Unload();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Play();
    void ShowFrame(const QVideoFrame& frame);
    void ShowArtworkInstead();
    void RaiseLoad();
    void PlayDone();
    // A key pressed in the owner's window while the splash shows, which closes the splash too.
    bool IsOwnersKey(QObject* watched, QEvent* event) const;
    // Closes the window now, or once the Load handler has returned; `played` raises Unload after.
    void CloseSplash(bool played);

    // First: creating the picture sends this window a child event, which reads the flag.
    bool activated_ = false;
    bool loading_ = false;
    QLabel* Picture1_ = nullptr;
    // The video to play once Load has been handled; empty when there is none.
    QString videoFile_;
    // The video's player, from the start of the play.
    QMediaPlayer* MMControl1_ = nullptr;
    int artworkMilliseconds_;
    // A close asked for while Load ran: none, early (key or click), or at the end of the play.
    enum class PendingClose { None, Early, Played } pendingClose_ = PendingClose::None;
};

}  // namespace qm
