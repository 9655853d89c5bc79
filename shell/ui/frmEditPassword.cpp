/*
 * Builds the Change Password dialog: two masked boxes for the new password and its confirmation,
 * with OK and Cancel. OK checks the new password's length and that both boxes hold the same text,
 * then sets the password's digest in the settings and saves that same value under "PW" before
 * accepting. Cancel rejects with nothing stored.
 */
#include "shell/ui/frmEditPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "runtime/AppSettings.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/Registry.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"
#include "shell/ui/AdminPassword.h"

namespace qm {

namespace {
QLineEdit* PasswordBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setEchoMode(QLineEdit::Password);
    // Typing stops at 16 characters, the same upper bound that OKButton_Click checks.
    box->setMaxLength(16);
    return box;
}
}  // namespace

frmEditPassword::frmEditPassword(AppSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    SetUpFixedDialog(*this, "frmEditPassword", tr("Change Password"), TwipsSize(6030, 1110));

    (new QLabel(tr("New password:"), this))->setGeometry(Twips(360, 255, 1335, 255));
    txtNewPassword = PasswordBox(this, "txtNewPassword", Twips(1920, 240, 2055, 285));
    (new QLabel(tr("Confirm password:"), this))->setGeometry(Twips(360, 615, 1335, 255));
    txtConfirmPassword = PasswordBox(this, "txtConfirmPassword", Twips(1920, 600, 2055, 285));

    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(4680, 120, 1215, 375));
    ok->setDefault(true);
    // OK runs under the central error handler. If storing raises an error, accept is never reached
    // and the dialog stays open.
    connect(ok, &QPushButton::clicked, this,
            [this] { Trap("frmEditPassword", "OKButton_Click", [&] { OKButton_Click(); }); });
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(4680, 600, 1215, 375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FitCaptions(*this);
}

void frmEditPassword::OKButton_Click() {
    const std::string password = txtNewPassword->text().toStdString();
    // The length is counted in QString characters, not in the bytes of the std::string. For
    // example, "abc" gives 3 and is refused, while "abcd" passes.
    const qsizetype length = txtNewPassword->text().size();
    Prompter& prompter = *Platform().prompter;
    if (length < 4 || length > 16) {
        prompter.MessageBox("Passwords must be between 4 and 16 characters in length.", MsgButtons::OK, MsgIcon::None,
                            "Password Length");
        return;
    }
    // The boxes must match exactly. The confirmation needs no length check of its own, because it
    // can only pass by equalling the checked password.
    if (txtNewPassword->text() != txtConfirmPassword->text()) {
        prompter.MessageBox("The password values entered do not match.\r\nPlease re-enter and click ok.", MsgButtons::OK,
                            MsgIcon::None, "Password Confirm");
        return;
    }
    settings_.SetPassword(DigestPassword(password));
    // The saved value is read back from the settings, so the store and the settings hold the same
    // digest.
    SaveAppRegKeyValue("PW", settings_.Password());
    accept();
}

}  // namespace qm
