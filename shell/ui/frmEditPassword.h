#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qm {

class AppSettings;

// "Change Password": a new administrator password of 4 to 16 characters, typed twice. OK
// stores its digest in the settings and in the "PW" setting at once.
class frmEditPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmEditPassword(AppSettings& settings, QWidget* parent = nullptr);

private:
    void OKButton_Click();

    AppSettings& settings_;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmPassword;
};

}  // namespace qm
