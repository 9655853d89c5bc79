#include "platform/qt/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "conditions/ui/frmCondition.h"
#include "references/ui/AssistantBalloon.h"
#include "runtime/ui/FitCaptions.h"
#include "runtime/ui/WindowOwners.h"
#include "shell/ui/frmReassign.h"

namespace qm {

namespace {
// Qt's standard buttons in the order of the results.
constexpr std::pair<MsgResult, QMessageBox::StandardButton> kButtons[] = {
    {MsgResult::OK, QMessageBox::Ok},       {MsgResult::Cancel, QMessageBox::Cancel}, {MsgResult::Abort, QMessageBox::Abort},
    {MsgResult::Retry, QMessageBox::Retry}, {MsgResult::Ignore, QMessageBox::Ignore}, {MsgResult::Yes, QMessageBox::Yes},
    {MsgResult::No, QMessageBox::No},
};

QMessageBox::StandardButton StandardButtonOf(MsgResult result) {
    for (const auto& [answer, button] : kButtons)
        if (answer == result) return button;
    return QMessageBox::Ok;
}

// The arrow pointer while a box waits for the learner, the pointer shown before it (the busy
// pointer of a running week) once it closes.
class ArrowPointer {
public:
    ArrowPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowPointer() { QApplication::restoreOverrideCursor(); }
    ArrowPointer(const ArrowPointer&) = delete;
    ArrowPointer& operator=(const ArrowPointer&) = delete;
};

// The balloon's standard button captions.
QString StandardCaption(MsgResult result) {
    switch (result) {
    case MsgResult::OK: return "&Ok";
    case MsgResult::Cancel: return "&Cancel";
    case MsgResult::Abort: return "&Abort";
    case MsgResult::Retry: return "&Retry";
    case MsgResult::Ignore: return "&Ignore";
    case MsgResult::Yes: return "&Yes";
    case MsgResult::No: return "&No";
    }
    return {};
}

// A text with a break chance after each character of a run without blanks longer than a line
// holds (a long number or file name in a script line): such a run wraps inside the box instead
// of running past its right edge. The break chance is an invisible zero-width space.
QString BreakableText(const std::string& text) {
    constexpr qsizetype kLongRun = 40;
    const QString plain = QString::fromStdString(text);
    QString breakable;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= plain.size(); ++i) {
        if (i < plain.size() && !plain[i].isSpace()) continue;
        const QStringView run = QStringView(plain).mid(runStart, i - runStart);
        if (run.size() > kLongRun) {
            for (QChar c : run) {
                breakable += c;
                if (!c.isHighSurrogate()) breakable += QChar(0x200B);
            }
        } else {
            breakable += run;
        }
        if (i < plain.size()) breakable += plain[i];
        runStart = i + 1;
    }
    return breakable;
}

// A box breaks its lines wherever they pass half the screen's width (500 pixels at most): a line
// that fits the widest box the screen holds, beside the icon, is kept whole. Longer lines still
// break between words.
void KeepLinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label) return;
    int widest = 0;
    for (const QString& line : box.text().split(QRegularExpression("\r?\n")))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    // The widest box, as Qt's message box reckons it, less room for the icon and the margins.
    const int screen = box.screen()->availableGeometry().width();
    const int widestBox = screen <= 1024 ? screen : std::min(screen - 480, 1000);
    label->setMinimumWidth(std::min(widest, widestBox - 160));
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
    // A box without a title shows the program's name.
    box->setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
    // Box texts carry scenario, session and script texts; as rich text they could name images
    // the box would read from anywhere.
    box->setTextFormat(Qt::PlainText);
    box->setText(BreakableText(text));
    box->setIcon(IconOf(icon));
    const std::vector<MsgResult> offered = ButtonResults(buttons);
    for (MsgResult result : offered) box->addButton(StandardButtonOf(result));
    box->setDefaultButton(StandardButtonOf(offered.front()));
    KeepLinesWhole(*box);
    // The box sizes itself to its text and buttons, which may be narrower than its title: a
    // spacer across its layout holds it open as wide as the title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(TitleWidth(*box) - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

MsgResult QtPrompter::ResultOf(const QMessageBox& box) {
    QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const auto& [answer, button] : kButtons)
        if (button == clicked) return answer;
    return MsgResult::Cancel;
}

MsgResult QtPrompter::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    auto box = CreateMessageBox(text, buttons, icon, title, WindowInView());
    ArrowPointer arrow;
    box->exec();
    return ResultOf(*box);
}

std::optional<MsgResult> QtPrompter::AssistantQuestion(const std::string& prompt, MsgButtons buttons,
                                                       const std::vector<std::string>& captions) {
    const std::vector<MsgResult> offered = ButtonResults(buttons);
    std::vector<QString> names;
    for (size_t i = 0; i < offered.size(); ++i)
        names.push_back(i < captions.size() ? QString::fromStdString(captions[i]) : StandardCaption(offered[i]));
    AssistantBalloon balloon(AssistantBalloon::VisibleCharacter(), QString::fromStdString(prompt), names);
    ArrowPointer arrow;
    const int answer = balloon.Ask();
    if (answer < 0) return std::nullopt;
    return offered[static_cast<size_t>(answer)];
}

ConditionAnswer QtPrompter::ConditionResponse(const std::string& title, const std::string& message,
                                             const std::vector<std::string>& prompts) {
    return ShowConditionDialog(title, message, prompts);
}

bool QtPrompter::ReassignWorker(Project& project, Worker& worker) { return ShowReassignDialog(project, worker); }

std::optional<std::string> QtPrompter::ChooseFile(const FileRequest& request) {
    QFileDialog dialog(WindowInView(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialFolder));
    // "Description (*.ext)|*.ext" pairs: Qt wants only the descriptions, which carry the patterns.
    QStringList filters;
    const QStringList parts = QString::fromStdString(request.filter).split('|');
    for (qsizetype i = 0; i < parts.size(); i += 2) filters << parts[i];
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (request.fileName.find('*') == std::string::npos) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace qm
