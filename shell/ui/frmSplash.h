#pragma once

#include <QDialog>

class QLabel;
class QMediaPlayer;
class QVideoFrame;

namespace qm {

// The start-up window. It raises Load on its first activation, when the main window builds the
// first session, then plays the introduction video, and raises Unload once the video has played
// to its end, after it has closed. A key or a click closes it early without Unload. Without a
// video it can play (no file, no decoders) it shows its artwork for a few seconds instead and
// then ends as the video would, so the program starts the same way everywhere. While the Load
// handler runs (an error box of the first session may stay open for long) the window is not
// closed: its owner may delete it on close. A close asked for meanwhile happens once the
// handler has returned.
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
