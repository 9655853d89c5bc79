#include "conditions/ui/frmCondition.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QTextLayout>

#include "runtime/ui/FitCaptions.h"
#include "runtime/ui/Twips.h"
#include "runtime/ui/WindowOwners.h"

namespace qm {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// An option's caption broken into lines at the room beside its round box: the option's place is
// tall enough for several lines, but a caption does not wrap by itself.
QString WrappedCaption(const QRadioButton& option, const QString& text) {
    const QStyle& style = *option.style();
    const int room = option.width() - style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &option) -
                     style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &option) - 4;
    QTextLayout layout(text, option.font());
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join('\n');
}
}  // namespace

frmCondition::frmCondition(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCondition");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipsSize(6720, 6525));

    txtMessage = new QTextEdit(this);
    txtMessage->setObjectName("txtMessage");
    txtMessage->setGeometry(Twips(120, 120, 6495, 2655));
    txtMessage->setReadOnly(true);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    grpResponse = new QGroupBox(tr("Response"), this);
    grpResponse->setObjectName("grpResponse");
    grpResponse->setGeometry(Twips(120, 2880, 6495, 2895));
    grpResponse->hide();

    // The options lie over the frame but are not its children; the dialog keeps them exclusive.
    const int optionTops[3] = {3120, 3960, 4800};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(this);
        option->setObjectName(QString("rbResponse%1").arg(i));
        option->setGeometry(Twips(360, optionTops[i], 6135, 735));
        option->setAutoExclusive(false);
        option->hide();
        connect(option, &QRadioButton::clicked, this, [this, i] { rbResponse_Click(i); });
        rbResponse[static_cast<size_t>(i)] = option;
    }

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(Twips(2753, 6000, 1215, 375));
    OKButton->setEnabled(false);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });

    setTabOrder(OKButton, txtMessage);
    setTabOrder(txtMessage, grpResponse);
    setTabOrder(grpResponse, rbResponse[0]);
    setTabOrder(rbResponse[0], rbResponse[1]);
    setTabOrder(rbResponse[1], rbResponse[2]);
}

void frmCondition::SetTexts(const std::string& title, const std::string& message,
                            const std::vector<std::string>& prompts) {
    setWindowTitle(ToQt(title));
    FitTitle(*this);
    txtMessage->setPlainText(ToQt(message));
    for (size_t i = 0; i < rbResponse.size() && i < prompts.size(); ++i) {
        rbResponse[i]->setText(WrappedCaption(*rbResponse[i], ToQt(prompts[i])));
        rbResponse[i]->show();
    }
    grpResponse->setVisible(!prompts.empty());
    // Without an option there is nothing to choose: OK closes the dialog with no choice.
    OKButton->setEnabled(!HasOptions() || chosen_ >= 0);
}

bool frmCondition::HasOptions() const { return !rbResponse[0]->isHidden(); }

bool frmCondition::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

void frmCondition::showEvent(QShowEvent* event) {
    // The run shows the busy pointer; the learner gets the arrow while the dialog is open.
    if (!arrowCursorSet_) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        arrowCursorSet_ = true;
    }
    QDialog::showEvent(event);
}

void frmCondition::Form_Activate() { rbResponse[0]->setChecked(false); }

void frmCondition::rbResponse_Click(int index) {
    chosen_ = index;
    for (int i = 0; i < 3; ++i) rbResponse[static_cast<size_t>(i)]->setChecked(i == index);
    OKButton->setEnabled(true);
}

void frmCondition::OKButton_Click() {
    confirmed_ = true;
    accept();
}

void frmCondition::done(int result) {
    // Every way of closing comes here: no closing while an offered choice is still open.
    if (chosen_ < 0 && HasOptions()) {
        confirmed_ = false;
        return;
    }
    if (arrowCursorSet_) {
        QGuiApplication::restoreOverrideCursor();
        arrowCursorSet_ = false;
    }
    QDialog::done(result);
}

ConditionAnswer ShowConditionDialog(const std::string& title, const std::string& message,
                                    const std::vector<std::string>& prompts) {
    frmCondition dialog(WindowInView());
    dialog.SetTexts(title, message, prompts);
    dialog.exec();
    return {dialog.Result(), dialog.Confirmed()};
}

}  // namespace qm
