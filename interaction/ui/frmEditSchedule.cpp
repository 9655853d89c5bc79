/*
 * Builds a fixed-size dialog with two radio options in a frame, plus OK and Cancel. A click on an
 * option records its choice, and reject records Cancelled, so Result read after exec gives 1, 2 or
 * 0. The first show starts a timer and puts an event filter on the native window. The filter
 * swallows presses that arrive within the double-click interval of opening, together with the
 * releases that end them.
 */
#include "interaction/ui/frmEditSchedule.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "runtime/Common.h"
#include "runtime/ui/DialogLayout.h"

namespace qm {

namespace {

const char* const kCaption = "Edit Schedule";

}  // namespace

frmEditSchedule::frmEditSchedule(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "frmEditSchedule", tr(kCaption), TwipsSize(4740, 1665));
    auto* frame = new QGroupBox(tr("For"), this);
    frame->setGeometry(Twips(240, 120, 2895, 1335));
    const QString captions[] = {tr("&Team meeting"), tr("&Individual conferences")};
    const int tops[] = {360, 840};
    for (int i = 0; i < 2; ++i) {
        rbFor[static_cast<size_t>(i)] = new QRadioButton(captions[i], frame);
        rbFor[static_cast<size_t>(i)]->setObjectName(QString("rbFor%1").arg(i));
        QRadioButton* option = rbFor[static_cast<size_t>(i)];
        option->setGeometry(Twips(240, tops[i], 2175, 255));
        // Wide enough for its caption in the font in use.
        option->resize(std::max(option->width(), option->sizeHint().width()), option->height());
        // i + 1 matches the Choice values: option 0 gives TeamMeetingChosen, option 1
        // ConferencesChosen.
        connect(rbFor[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { result_ = i + 1; });
    }
    // Checked to match result_'s starting value, so OK without a click chooses the team meeting.
    rbFor[0]->setChecked(true);
    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(3360, 120, 1215, 375));
    ok->setDefault(true);
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(3360, 600, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &frmEditSchedule::reject);
}

void frmEditSchedule::SetDay(int day) {
    setWindowTitle(tr(kCaption) + " : " + QString::fromStdString(DayToStr(day)));
}

void frmEditSchedule::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show starts the timer and installs the filter; a later show keeps the first
    // time.
    if (shown_.isValid()) return;
    shown_.start();
    windowHandle()->installEventFilter(this);
}

// The window takes the mouse presses that come within the double-click time of its opening,
// and their releases, before they reach a button.
bool frmEditSchedule::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle()) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (shown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()) takingClick_ = true;
        // Once a press has been taken, each further press is taken too until every button is up: a
        // press at 100 ms with a 400 ms interval is taken, and so is a second press made while it
        // is held.
        return takingClick_;
    case QEvent::MouseButtonRelease: {
        const bool taken = takingClick_;
        // The flag clears only when the release leaves no button held, so the release that ends a
        // taken press is itself taken.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) takingClick_ = false;
        return taken;
    }
    default:
        return false;
    }
}

void frmEditSchedule::reject() {
    result_ = Cancelled;
    QDialog::reject();
}

}  // namespace qm
