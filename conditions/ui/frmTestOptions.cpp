/*
 * Lets the learner choose which rules may fire and set three run switches, all read from and
 * written back to the shared AppSettings. The constructor builds the controls at fixed twip
 * places, loads their state from the settings, and selects the saved condition mode through
 * rbConditions_Click. That method keeps the three options exclusive and enables the id box only
 * for the third. OKButton_Click parses the id list first and writes nothing when it fails, so the
 * learner can correct it while the dialog stays open.
 */
#include "conditions/ui/frmTestOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "conditions/ConditionRange.h"
#include "runtime/AppSettings.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"

namespace qm {

namespace {
// Makes a named check box at a fixed place, ticked or not according to the setting passed in.
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry, bool ticked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(ticked);
    return box;
}
}  // namespace

frmTestOptions::frmTestOptions(AppSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    SetUpFixedDialog(*this, "frmTestOptions", tr("Testing Options"), TwipsSize(5505, 3630));

    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(4200, 120, 1215, 375));
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(4200, 600, 1215, 375));
    chkAutopilot = CheckBox(this, "chkAutopilot", tr("Autopilot mode"), Twips(240, 240, 2535, 255), settings.Autopilot());
    chkRandomize = CheckBox(this, "chkRandomize", tr("Randomize"), Twips(240, 600, 2055, 255), settings.Randomize());
    chkDiagnostics =
        CheckBox(this, "chkDiagnostics", tr("Diagnostics"), Twips(240, 960, 2775, 255), settings.Diagnostics());
    auto* frame = new QGroupBox(tr("Condition evaluation"), this);
    frame->setObjectName("frmConditions");
    frame->setGeometry(Twips(240, 1320, 3855, 2175));

    // The options lie over the frame without sharing a container; the dialog keeps them exclusive.
    const char* const captions[3] = {"All", "None", "Ids:"};
    const QRect places[3] = {Twips(240 + 360, 1320 + 360, 2535, 255), Twips(600, 2040, 2535, 255),
                             Twips(600, 2400, 735, 255)};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(tr(captions[i]), this);
        option->setObjectName(QString("rbConditions%1").arg(i));
        option->setGeometry(places[i]);
        // Without automatic exclusivity, a click on the checked option would clear it;
        // rbConditions_Click checks it again and clears the other two.
        option->setAutoExclusive(false);
        connect(option, &QRadioButton::clicked, this, [this, i] { rbConditions_Click(i); });
        rbConditions[static_cast<size_t>(i)] = option;
    }
    // The label is a child of the frame, so its place is measured from the frame's corner, unlike
    // the options and the id box.
    auto* example = new QLabel(
        tr("Enter condition ids and/or id range separated by commas. For example, 2, 5, 20-25"), frame);
    example->setObjectName("lblCondExample");
    example->setGeometry(Twips(240, 1440, 3375, 495));
    example->setWordWrap(true);
    txtConditionRange = new QLineEdit(this);
    txtConditionRange->setObjectName("txtConditionRange");
    txtConditionRange->setGeometry(Twips(1440, 2400, 2415, 285));
    txtConditionRange->setEnabled(false);

    setTabOrder(ok, cancel);
    setTabOrder(cancel, chkAutopilot);
    setTabOrder(chkAutopilot, chkRandomize);
    setTabOrder(chkRandomize, chkDiagnostics);
    setTabOrder(chkDiagnostics, rbConditions[0]);
    setTabOrder(rbConditions[0], rbConditions[1]);
    setTabOrder(rbConditions[1], rbConditions[2]);
    setTabOrder(rbConditions[2], txtConditionRange);

    // Modes 1 to 3 map to options 0 to 2. Any other value leaves every option clear and the id box
    // disabled, and OK then takes the id branch.
    const int32_t mode = settings.ConditionMode();
    if (mode >= 1 && mode <= 3) {
        rbConditions[static_cast<size_t>(mode - 1)]->setChecked(true);
        rbConditions_Click(mode - 1);
    }
    // The saved id text is shown whatever the mode, so switching to Ids later offers it again.
    txtConditionRange->setText(QString::fromStdString(settings.ConditionRangeText()));

    connect(ok, &QPushButton::clicked, this, [this] { Trap("frmTestOptions", "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FitCaptions(*frame);
    FitCaptions(*this);
}

void frmTestOptions::rbConditions_Click(int index) {
    for (int k = 0; k < 3; ++k) rbConditions[static_cast<size_t>(k)]->setChecked(k == index);
    txtConditionRange->setEnabled(index == 2);
}

void frmTestOptions::OKButton_Click() {
    if (rbConditions[0]->isChecked()) {
        settings_.SetConditionMode(1);
    } else if (rbConditions[1]->isChecked()) {
        settings_.SetConditionMode(2);
    } else {
        const std::string text = txtConditionRange->text().toStdString();
        auto range = GetConditionRange(text);
        // When the list fails to parse, the return comes before any setting is written, so the
        // check boxes are not stored either.
        if (!range) {
            Platform().prompter->MessageBox("The condition ids entered contain one or more errors.", MsgButtons::OK,
                                            MsgIcon::None, "Condition Id Error");
            return;
        }
        settings_.SetConditionMode(3);
        settings_.SetConditionRange(std::move(range));
        // The text is kept beside the parsed range so that the box can show it again the next time
        // the dialog opens.
        settings_.SetConditionRangeText(text);
    }
    settings_.SetAutopilot(chkAutopilot->isChecked());
    settings_.SetRandomize(chkRandomize->isChecked());
    settings_.SetDiagnostics(chkDiagnostics->isChecked());
    accept();
}

}  // namespace qm
