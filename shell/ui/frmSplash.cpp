#include "shell/ui/frmSplash.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <utility>

#include "runtime/ui/DialogLayout.h"

namespace qm {

namespace {

// Sizes from twips at 15 twips a pixel: the picture is 5285 x 4815; the window is 395 narrower
// and 1150 lower, so the picture's right and bottom parts lie outside it.
constexpr QSize kPictureSize(352, 321);
constexpr QSize kWindowSize(326, 244);

QPixmap Artwork() {
    QPixmap art(kPictureSize);
    QPainter painter(&art);
    QLinearGradient sky(0, 0, 0, kWindowSize.height());
    sky.setColorAt(0, QColor(24, 58, 94));
    sky.setColorAt(1, QColor(86, 140, 120));
    painter.fillRect(art.rect(), sky);
    painter.setPen(QColor(236, 240, 228));
    painter.setFont(QFont("DejaVu Serif", 26, QFont::Bold));
    painter.drawText(QRect(0, 60, kWindowSize.width(), 50), Qt::AlignCenter, "Quillmarsh");
    painter.setFont(QFont("DejaVu Sans", 10));
    painter.drawText(QRect(0, 112, kWindowSize.width(), 24), Qt::AlignCenter, "Software project management training");
    painter.setFont(QFont("DejaVu Sans", 8));
    painter.drawText(QRect(0, 200, kWindowSize.width(), 20), Qt::AlignCenter, "Corvath");
    return art;
}

}  // namespace

frmSplash::frmSplash(QWidget* owner, int playMilliseconds)
    : QDialog(owner, Qt::SplashScreen | Qt::FramelessWindowHint), Picture1_(new QLabel(this)) {
    setObjectName("frmSplash");
    setFixedSize(kWindowSize);
    CentreOnScreen(*this);
    Picture1_->setObjectName("Picture1");
    Picture1_->setGeometry(QRect(QPoint(0, 0), kPictureSize));
    Picture1_->setPixmap(Artwork());
    Picture1_->installEventFilter(this);
    QTimer::singleShot(playMilliseconds, this, &frmSplash::PlayDone);
}

bool frmSplash::event(QEvent* event) {
    // The first activation starts the program behind the splash, once the splash has painted.
    if (!activated_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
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
    if (pending != PendingClose::None) CloseSplash(pending == PendingClose::Played);
}

void frmSplash::keyPressEvent(QKeyEvent*) { CloseSplash(false); }

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        CloseSplash(false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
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
    close();
    if (played) emit Unload();
}

}  // namespace qm
