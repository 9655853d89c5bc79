#include "shell/ui/frmSplash.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMediaPlayer>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <qdrawutil.h>
#include <utility>

#include "runtime/Platform.h"
#include "runtime/ui/DialogLayout.h"

namespace qm {

namespace {

// Sizes from twips at 15 twips a pixel: the picture is 5285 x 4815; the window is 395 narrower
// and 1150 lower, so the picture's right and bottom parts lie outside it.
constexpr QSize kPictureSize(352, 321);
constexpr QSize kWindowSize(326, 244);
// The fixed dialog border lies inside the window's size; the picture starts within it.
constexpr int kBorder = 3;
constexpr QRect kClientArea(kBorder, kBorder, kWindowSize.width() - 2 * kBorder, kWindowSize.height() - 2 * kBorder);

QPixmap Artwork() {
    const int width = kClientArea.width();
    QPixmap art(kPictureSize);
    QPainter painter(&art);
    QLinearGradient sky(0, 0, 0, kClientArea.height());
    sky.setColorAt(0, QColor(24, 58, 94));
    sky.setColorAt(1, QColor(86, 140, 120));
    painter.fillRect(art.rect(), sky);
    painter.setPen(QColor(236, 240, 228));
    painter.setFont(QFont("DejaVu Serif", 26, QFont::Bold));
    painter.drawText(QRect(0, 60, width, 50), Qt::AlignCenter, "Quillmarsh");
    painter.setFont(QFont("DejaVu Sans", 10));
    painter.drawText(QRect(0, 112, width, 24), Qt::AlignCenter, "Software project management training");
    painter.setFont(QFont("DejaVu Sans", 8));
    painter.drawText(QRect(0, 200, width, 20), Qt::AlignCenter, "Corvath");
    return art;
}

}  // namespace

QString frmSplash::IntroVideoFile() { return QString::fromStdString(Platform().programFolder) + "/Data/intro.mpg"; }

// The window draws its own fixed dialog border: a window manager offers a border only with a
// caption bar, which would show a caption and buttons. As a dialog of its owner it stays out of
// the taskbar.
frmSplash::frmSplash(QWidget* owner, const QString& videoFile, int artworkMilliseconds)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), artworkMilliseconds_(artworkMilliseconds) {
    setObjectName("frmSplash");
    setFixedSize(kWindowSize);
    CentreOnScreen(*this);
    // The client area cuts the picture off at the border.
    auto* clientArea = new QWidget(this);
    clientArea->setGeometry(kClientArea);
    Picture1_ = new QLabel(clientArea);
    Picture1_->setObjectName("Picture1");
    Picture1_->setGeometry(QRect(QPoint(0, 0), kPictureSize));
    Picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The artwork until the video's first frame: the player takes a while to start.
    Picture1_->setPixmap(Artwork());
    Picture1_->installEventFilter(this);
    // Keys go to the window that has the focus, which is the main window once it shows.
    if (owner) qApp->installEventFilter(this);
    // Only a regular file: opening a pipe or a device would wait on this thread for good.
    if (QFileInfo(videoFile).isFile())
        videoFile_ = videoFile;
    else
        ShowArtworkInstead();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    qDrawWinPanel(&painter, rect(), palette());
}

// While the player starts it needs this thread within a second, or it gives up; building the
// first session can take longer, so the video starts once the Load handler has returned.
void frmSplash::Play() {
    MMControl1_ = new QMediaPlayer(this);
    MMControl1_->setObjectName("MMControl1");
    MMControl1_->setVideoSink(new QVideoSink(this));
    // The player's thread waits while a frame is handed over and gives up on the video when that
    // takes long; converting a frame can (the first one sets up the graphics), so it comes after.
    connect(MMControl1_->videoSink(), &QVideoSink::videoFrameChanged, this, &frmSplash::ShowFrame,
            Qt::QueuedConnection);
    connect(MMControl1_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) PlayDone();
    });
    // An unplayable file (damaged, or no decoder for it) says so here, not to the learner.
    connect(MMControl1_, &QMediaPlayer::errorOccurred, this, &frmSplash::ShowArtworkInstead);
    MMControl1_->setSource(QUrl::fromLocalFile(videoFile_));
    MMControl1_->play();
}

void frmSplash::ShowFrame(const QVideoFrame& frame) {
    // The player ends with an empty frame: the last picture stays.
    if (frame.isValid()) Picture1_->setPixmap(QPixmap::fromImage(frame.toImage()));
}

void frmSplash::ShowArtworkInstead() {
    if (MMControl1_) {
        MMControl1_->disconnect(this);
        MMControl1_->videoSink()->disconnect(this);
        MMControl1_->stop();
    }
    Picture1_->setPixmap(Artwork());
    QTimer::singleShot(artworkMilliseconds_, this, &frmSplash::PlayDone);
}

bool frmSplash::event(QEvent* event) {
    // The first activation starts the program behind the splash, once the splash has painted:
    // building the program keeps the window from painting for a while. A window manager may show
    // the window some time after it is shown here.
    if (!activated_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Paint)) {
        activated_ = true;
        QTimer::singleShot(0, this, &frmSplash::RaiseLoad);
    }
    return QDialog::event(event);
}

void frmSplash::RaiseLoad() {
    loading_ = true;
    emit Load();
    loading_ = false;
    const PendingClose pending = std::exchange(pendingClose_, PendingClose::None);
    if (pending != PendingClose::None)
        CloseSplash(pending == PendingClose::Played);
    else if (!videoFile_.isEmpty() && isVisible())
        Play();
}

void frmSplash::keyPressEvent(QKeyEvent*) { CloseSplash(false); }

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        CloseSplash(false);
        return true;
    }
    if (IsOwnersKey(watched, event)) {
        // Claimed before the owner's shortcuts see it, then taken for the splash.
        event->accept();
        if (event->type() == QEvent::KeyPress) CloseSplash(false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmSplash::IsOwnersKey(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    if (!isVisible() || !parentWidget() || !watched->isWidgetType()) return false;
    return static_cast<QWidget*>(watched)->window() == parentWidget()->window();
}

void frmSplash::PlayDone() {
    if (!isVisible()) return;  // closed early: no Unload
    CloseSplash(true);
}

void frmSplash::CloseSplash(bool played) {
    if (loading_) {
        // An early close asked for first stays early: no Unload.
        if (pendingClose_ == PendingClose::None) pendingClose_ = played ? PendingClose::Played : PendingClose::Early;
        return;
    }
    if (MMControl1_) MMControl1_->stop();
    close();
    if (played) emit Unload();
}

}  // namespace qm
