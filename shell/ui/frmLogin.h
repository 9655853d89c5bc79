#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;

namespace qm {

class AppSettings;

// "Administrator Login": asks for the administrator password. The dialog is kept between logins
// and only hidden; LoginSucceeded holds the last answer. Any way of closing it other than a
// right password (Cancel, Escape, the close box) is a failed login.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(std::shared_ptr<const AppSettings> settings, QWidget* parent = nullptr);

    // The settings whose password is asked for (a session opened brings its own).
    void SetSettings(std::shared_ptr<const AppSettings> settings) { settings_ = std::move(settings); }

    bool LoginSucceeded() const { return loginSucceeded_; }
    void SetLoginSucceeded(bool succeeded) { loginSucceeded_ = succeeded; }

    void reject() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();
    // Empties the password box and puts the focus in it.
    void StartPassword();

    std::shared_ptr<const AppSettings> settings_;
    QLineEdit* txtPassword;
    bool loginSucceeded_ = false;
    // The activation went last to a window of the dialog's own, its wrong password's message.
    bool leftForOwnMessage_ = false;
};

}  // namespace qm
