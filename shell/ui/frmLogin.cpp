#include "shell/ui/frmLogin.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "runtime/AppSettings.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"
#include "shell/ui/AdminPassword.h"

namespace qm {

frmLogin::frmLogin(std::shared_ptr<const AppSettings> settings, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)) {
    SetUpFixedDialog(*this, "frmLogin", tr("Administrator Login"), TwipsSize(5310, 1110));

    auto* label = new QLabel(tr("&Password:"), this);
    label->setGeometry(Twips(300, 165, 1080, 270));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setGeometry(Twips(1485, 135, 2325, 345));
    txtPassword->setEchoMode(QLineEdit::Password);
    label->setBuddy(txtPassword);
    auto* ok = CommandButton(this, "cmdOK", tr("OK"), Twips(4080, 120, 1140, 390));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Trap("frmLogin", "cmdOK_Click", [&] { cmdOK_Click(); }); });
    auto* cancel = CommandButton(this, "cmdCancel", tr("Cancel"), Twips(4080, 600, 1140, 390));
    connect(cancel, &QPushButton::clicked, this, &frmLogin::reject);
    FitCaptions(*this);
}

// Every activation starts a new password: half a password typed before the learner went to
// another window or program is not kept for when the learner comes back. The dialog's own
// message about a wrong password is no visit away: the window manager hands the activation back
// as the message closes, and the refused text stays selected.
bool frmLogin::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        const QWidget* to = QApplication::activeWindow();
        leftForOwnMessage_ = to && to->parentWidget() && to->parentWidget()->window() == this;
    }
    if (event->type() == QEvent::WindowActivate && !std::exchange(leftForOwnMessage_, false)) StartPassword();
    return QDialog::event(event);
}

void frmLogin::showEvent(QShowEvent* event) {
    StartPassword();
    QDialog::showEvent(event);
}

void frmLogin::StartPassword() {
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmLogin::cmdOK_Click() {
    if (PasswordMatches(settings_->Password(), txtPassword->text().toStdString())) {
        loginSucceeded_ = true;
        accept();
        return;
    }
    Platform().prompter->MessageBox("Invalid Password, please try again.", MsgButtons::OK, MsgIcon::Exclamation,
                                    "Administrator Login");
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void frmLogin::reject() {
    loginSucceeded_ = false;
    QDialog::reject();
}

}  // namespace qm
