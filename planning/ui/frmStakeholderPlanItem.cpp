/*
 * Builds the stakeholder week cell dialog: six options sit in one exclusive button group, and both
 * its clicks and SetWeekNum go through rbAction_Click to set selectedCode_. SetWeekNum must come
 * after SetLineItem, because it reads row_ for the title, the week's action object and which
 * options the row's stakeholder is offered. OK writes selectedCode_ into that action object with
 * SetAction; Cancel only rejects.
 */
#include "planning/ui/frmStakeholderPlanItem.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

#include "planning/StakeholderPlanAction.h"
#include "planning/StakeholderPlanEdits.h"
#include "planning/StakeholderPlanLineItem.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"

namespace qm {

namespace {

const char* const kModule = "frmStakeholderPlanItem";

}  // namespace

frmStakeholderPlanItem::frmStakeholderPlanItem(QWidget* parent) : QDialog(parent), actions_(new QButtonGroup(this)) {
    SetUpFixedDialog(*this, "frmStakeholderPlanItem", QString(), TwipsSize(4440, 3675));
    auto* ok = CommandButton(this, "OKButton", tr("&OK"), Twips(3120, 120, 1215, 375));
    auto* cancel = CommandButton(this, "CancelButton", tr("&Cancel"), Twips(3120, 600, 1215, 375));
    // Neither button answers Enter.
    for (QPushButton* button : {ok, cancel}) button->setAutoDefault(false);
    auto* frame = new QGroupBox(tr("Action"), this);
    frame->setObjectName("Frame1");
    frame->setGeometry(Twips(120, 120, 2775, 3375));
    // One column in code order, 480 twips apart, all in the frame's one exclusive group.
    const char* const captions[] = {"&None", "&Meeting", "Status &Report", "&Visit", "&Education", "&Survey"};
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(tr(captions[i]), frame);
        option->setObjectName(QString("rbAction%1").arg(i));
        // Option i sits at 480 + 480·i twips: the sixth option is at 2880, so its bottom is at
        // 3135, inside the frame's 3375.
        option->setGeometry(Twips(360, 480 + 480 * i, 2175, 255));
        actions_->addButton(option, i);
        rbAction[static_cast<size_t>(i)] = option;
    }
    FitCaptions(*frame);
    FitCaptions(*this);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, rbAction[0]);
    for (int i = 0; i < 5; ++i) setTabOrder(rbAction[static_cast<size_t>(i)], rbAction[static_cast<size_t>(i + 1)]);

    connect(actions_, &QButtonGroup::idClicked, this,
            [this](int index) { Trap(kModule, "rbAction_Click", [&] { rbAction_Click(index); }); });
    connect(ok, &QPushButton::clicked, this, [this] { Trap(kModule, "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmStakeholderPlanItem::SetWeekNum(int16_t week) {
    week_ = week;
    setWindowTitle(QString::fromStdString(StakeholderWeekCaption(*row_, week)));
    action_ = WeekActionToEdit(*row_, week);
    const int32_t code = action_->Action();
    // Codes 0 to 5 are the ids given to the button group, so a code in that range selects the
    // option of the same id.
    if (code >= 0 && code <= 5) {
        rbAction_Click(code);
    } else {
        // A code no option stands for: nothing is selected and OK stores it unchanged.
        selectedCode_ = code;
    }
    // A disabled option stays selected, greyed, while its action is the week's.
    for (int i = 0; i < 6; ++i) rbAction[static_cast<size_t>(i)]->setEnabled(ActionOffered(row_->Stakeholder(), i));
}

void frmStakeholderPlanItem::rbAction_Click(int index) {
    // setChecked covers the SetWeekNum path, where no click has checked the option.
    rbAction[static_cast<size_t>(index)]->setChecked(true);
    selectedCode_ = index;
}

void frmStakeholderPlanItem::OKButton_Click() {
    // The action object from WeekActionToEdit changes only here, so Cancel leaves its code as it
    // was.
    action_->SetAction(selectedCode_);
    accept();
}

// Escape closes nothing: only Cancel and the close box do.
void frmStakeholderPlanItem::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace qm
