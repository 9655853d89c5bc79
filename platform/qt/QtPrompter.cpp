#include "platform/qt/QtPrompter.h"

#include <QApplication>
#include <QPushButton>

namespace qm {

namespace {
QList<QMessageBox::StandardButton> ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK: return {QMessageBox::Ok};
    case MsgButtons::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

std::unique_ptr<QMessageBox> QtPrompter::CreateMessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                                          const std::string& title, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    // A box without a title shows the program's name, as the original's boxes did.
    box->setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
    box->setText(QString::fromStdString(text));
    box->setIcon(IconOf(icon));
    const QList<QMessageBox::StandardButton> offered = ButtonsOf(buttons);
    for (QMessageBox::StandardButton button : offered) box->addButton(button);
    box->setDefaultButton(offered.front());
    return box;
}

MsgResult QtPrompter::ResultOf(const QMessageBox& box) {
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

MsgResult QtPrompter::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    auto box = CreateMessageBox(text, buttons, icon, title, QApplication::activeWindow());
    box->exec();
    return ResultOf(*box);
}

}  // namespace qm
