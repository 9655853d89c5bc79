/*
 * Builds the Risk/Opportunity dialog and moves one contingency entry between its fields and a
 * RiskForm. SetRiskInfo fills the fields from RiskFormFor, and Form reads them back. The checks in
 * ContingencyPlan decide both whether OK is enabled and what OK refuses. Every edit of a text box
 * re-runs RiskOkEnabled on the current form. OK either names the first refused field in a message
 * box and stays open, or stores the form through ApplyRiskForm and keeps its result; Delete only
 * records the delete result for the caller reading Result().
 */
#include "planning/ui/frmRisk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "planning/ContingencyPlan.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/Variant.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"
#include "runtime/ui/LocaleNumbers.h"

namespace qm {

namespace {

const char* const kModule = "frmRisk";

// Creates a named caption at a fixed place inside parent and returns it for callers that keep it,
// as lblSchedule does.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// The upper bound, named only to a number above it.
std::string AtMost(const std::string& impact) {
    // Only an impact that ImpactTooLarge rejects gets the bound appended, so a zero or non-numeric
    // impact reads just "greater than 0".
    return ImpactTooLarge(impact) ? " and at most " + NumberToText(kLargestImpact) : "";
}

}  // namespace

// result_ starts as the cancelled result, so Cancel, the close box, or closing after a refusal all
// leave Result() at RiskCancelled.
frmRisk::frmRisk(QWidget* parent) : QDialog(parent), result_(RiskCancelled) {
    SetUpFixedDialog(*this, "frmRisk", tr("Risk/Opportunity"), TwipsSize(6030, 3555));
    // Stores each created box at its index in txtRisk, where Form, the change connections and
    // RefuseBox find it by that index.
    auto textBox = [this](int index, QWidget* parent, QRect place) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QString("txtRisk%1").arg(index));
        box->setGeometry(place);
        txtRisk[static_cast<size_t>(index)] = box;
    };
    Label(this, "Label1", tr("Event:"), Twips(360, 255, 735, 255));
    textBox(0, this, Twips(1200, 240, 3255, 285));
    auto* frame = new QGroupBox(tr("Quantification"), this);
    frame->setObjectName("Frame2");
    frame->setGeometry(Twips(120, 720, 4335, 2175));
    Label(frame, "Label2", tr("Probability:"), Twips(240, 375, 1095, 255));
    cmbProbability = new QComboBox(frame);
    cmbProbability->setObjectName("cmbProbability");
    // The list position is passed as RiskForm's probabilityIndex, so this order must match what
    // RiskFormFor and ApplyRiskForm use.
    cmbProbability->addItems({"20%", "40%", "60%", "80%"});
    cmbProbability->setGeometry(Twips(2280, 345, 1815, 315));
    Label(frame, "Label3", tr("Cost impact ($):"), Twips(240, 735, 1215, 255));
    textBox(2, frame, Twips(2280, 720, 1815, 285));
    chkCriticalPath = new QCheckBox(tr("On critical path"), frame);
    chkCriticalPath->setObjectName("chkCriticalPath");
    chkCriticalPath->setGeometry(Twips(480, 1200, 2415, 255));
    lblSchedule = Label(frame, "lblSchedule", tr("Schedule impact (weeks):"), Twips(240, 1695, 1935, 255));
    // The schedule impact and its caption start disabled; chkCriticalPath_Click enables both only
    // while the box is checked.
    lblSchedule->setEnabled(false);
    textBox(3, frame, Twips(2280, 1680, 1815, 285));
    txtRisk[3]->setEnabled(false);
    Label(this, "Label5", tr("Action:"), Twips(360, 3120, 735, 255));
    textBox(4, this, Twips(1200, 3105, 3255, 285));
    OKButton = CommandButton(this, "OKButton", tr("&OK"), Twips(4680, 120, 1215, 375));
    OKButton->setDefault(true);
    // OK stays disabled until a txtRisk_Change finds the form acceptable.
    OKButton->setEnabled(false);
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(4680, 600, 1215, 375));
    DeleteButton = CommandButton(this, "DeleteButton", tr("&Delete"), Twips(4680, 1560, 1215, 375));
    for (QPushButton* button : {cancel, DeleteButton}) button->setAutoDefault(false);
    FitCaptions(*frame);
    FitCaptions(*this);
    setTabOrder(txtRisk[0], cmbProbability);
    setTabOrder(cmbProbability, txtRisk[2]);
    setTabOrder(txtRisk[2], chkCriticalPath);
    setTabOrder(chkCriticalPath, txtRisk[3]);
    setTabOrder(txtRisk[3], txtRisk[4]);
    setTabOrder(txtRisk[4], OKButton);
    setTabOrder(OKButton, cancel);
    setTabOrder(cancel, DeleteButton);

    // Only the four text boxes re-run the check; changing the probability or the check box does
    // not re-evaluate OK.
    for (int index : {0, 2, 3, 4})
        connect(txtRisk[static_cast<size_t>(index)], &QLineEdit::textChanged, this,
                [this] { Trap(kModule, "txtRisk_Change", [&] { txtRisk_Change(); }); });
    connect(chkCriticalPath, &QCheckBox::toggled, this,
            [this] { Trap(kModule, "chkCriticalPath_Click", [&] { chkCriticalPath_Click(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Trap(kModule, "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DeleteButton, &QPushButton::clicked, this,
            [this] { Trap(kModule, "DeleteButton_Click", [&] { DeleteButton_Click(); }); });
}

void frmRisk::SetRiskInfo(std::shared_ptr<Risk> risk) {
    risk_ = std::move(risk);
    const RiskForm form = RiskFormFor(*risk_);
    txtRisk[0]->setText(QString::fromStdString(form.event));
    cmbProbability->setCurrentIndex(form.probabilityIndex);
    // The impacts read and are typed with the locale's decimal separator.
    txtRisk[2]->setText(ShownNumbers(form.cost));
    txtRisk[3]->setText(ShownNumbers(form.schedule));
    txtRisk[4]->setText(QString::fromStdString(form.action));
    // Long texts show from their beginning.
    for (int index : {0, 2, 3, 4}) txtRisk[static_cast<size_t>(index)]->setCursorPosition(0);
    // The check box emits toggled only when its state changes, and that runs chkCriticalPath_Click
    // to enable the schedule box; an unchecked entry leaves the box disabled as built.
    chkCriticalPath->setChecked(form.onCriticalPath);
    // Delete is offered only when the entry already has event text.
    DeleteButton->setEnabled(!form.event.empty());
    // Sets OK's state once all fields are filled, even where no setText changed a box and so no
    // textChanged fired.
    txtRisk_Change();
}

RiskForm frmRisk::Form() const {
    RiskForm form;
    form.event = txtRisk[0]->text().toStdString();
    form.probabilityIndex = cmbProbability->currentIndex();
    form.cost = TypedNumber(txtRisk[2]->text());
    form.onCriticalPath = chkCriticalPath->isChecked();
    form.schedule = TypedNumber(txtRisk[3]->text());
    form.action = txtRisk[4]->text().toStdString();
    return form;
}

void frmRisk::txtRisk_Change() { OKButton->setEnabled(RiskOkEnabled(Form())); }

void frmRisk::chkCriticalPath_Click() {
    txtRisk[3]->setEnabled(chkCriticalPath->isChecked());
    lblSchedule->setEnabled(chkCriticalPath->isChecked());
}

void frmRisk::OKButton_Click() {
    const RiskForm form = Form();
    // CheckRiskForm reports one refusal at a time. Each case shows its message, puts focus on the
    // offending box and returns, so the dialog stays open with result_ unchanged.
    switch (CheckRiskForm(form)) {
    case RiskRefusal::EventText:
        RefuseBox(0, "The event " + RiskTextProblem(form.event) + ".", "Invalid Event");
        return;
    case RiskRefusal::CostImpact:
        // With a cost over the bound, AtMost lengthens the message to "...greater than 0 and at
        // most " followed by kLargestImpact as text.
        RefuseBox(2, "The cost impact value must be a number greater than 0" + AtMost(form.cost) + ".",
                  "Invalid Cost Impact Value");
        return;
    case RiskRefusal::ScheduleImpact:
        RefuseBox(3, "The schedule impact value must be a number greater than 0" + AtMost(form.schedule) + ".",
                  "Invalid Schedule Impact Value");
        return;
    case RiskRefusal::ActionText:
        RefuseBox(4, "The action " + RiskTextProblem(form.action) + ".", "Invalid Action");
        return;
    case RiskRefusal::None: break;
    }
    // Only a form that passed every check reaches the entry; ApplyRiskForm writes it into risk_ in
    // place, and its return becomes Result().
    result_ = ApplyRiskForm(form, *risk_);
    accept();
}

// Says why the box's text is refused and takes the learner back to it.
void frmRisk::RefuseBox(int index, const std::string& message, const std::string& title) {
    // Goes through the installed platform prompter, so a scripted run answers this box from its
    // queue.
    Platform().prompter->MessageBox(message, MsgButtons::OK, MsgIcon::Exclamation, title);
    QLineEdit* box = txtRisk[static_cast<size_t>(index)];
    box->setFocus();
    box->selectAll();
}

// Removes nothing itself: the caller that reads RiskDeleted from Result() must do the removal.
void frmRisk::DeleteButton_Click() {
    result_ = RiskDeleted;
    accept();
}

}  // namespace qm
