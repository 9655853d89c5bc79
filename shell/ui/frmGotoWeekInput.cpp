/*
 * Asks for the week to run up to. OK stays disabled until the text is a number above the current
 * week that rounds to no more than 6553 (32767 / 5 in integers). OK sets the result before
 * accepting, so Cancel or the close box leave no result.
 */
#include "shell/ui/frmGotoWeekInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "runtime/ErrorTrap.h"
#include "runtime/Numeric.h"
#include "runtime/Variant.h"
#include "runtime/ui/DialogLayout.h"
#include "simulation/Project.h"

namespace qm {

namespace {
// The progress bar counts five days a week in 16 bits.
constexpr double kLastWeek = 32767 / 5;
}  // namespace

frmGotoWeekInput::frmGotoWeekInput(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "frmGotoWeekInput", tr("Goto Week#"), TwipsSize(4470, 1095));

    OKButton = CommandButton(this, "OKButton", tr("OK"), Twips(3120, 120, 1215, 375));
    OKButton->setEnabled(false);
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(3120, 600, 1215, 375));
    (new QLabel(tr("Week:"), this))->setGeometry(Twips(240, 300, 615, 255));
    txtWeek = new QLineEdit(this);
    txtWeek->setObjectName("txtWeek");
    txtWeek->setGeometry(Twips(1080, 285, 1335, 285));

    connect(txtWeek, &QLineEdit::textChanged, this,
            [this] { Trap("frmGotoWeekInput", "txtWeek_Change", [&] { txtWeek_Change(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        result_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGotoWeekInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtWeek->setFocus();
}

void frmGotoWeekInput::txtWeek_Change() {
    // The current week is the calendar day divided by five, plus one. For example, day 10 gives
    // week 3, so only 4 and above enable OK. Without a project, the current week is 1.
    const double currentWeek = project_ ? project_->CalendarTime() / 5.0 + 1 : 1;
    double value = 0;
    const bool valid = TextToNumber(txtWeek->text().toStdString(), value) && value > currentWeek &&
                       RoundHalfEven(value) <= kLastWeek;
    OKButton->setEnabled(valid);
    // Any invalid text resets the week to 0.
    week_ = valid ? ToInt16(value) : 0;
}

}  // namespace qm
