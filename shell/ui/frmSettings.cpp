#include "shell/ui/frmSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"
#include "shell/ui/frmEditPassword.h"

namespace qm {

namespace {
const char* const kModule = "frmSettings";
}  // namespace

frmSettings::frmSettings(AppSettings& settings, QString backupFile, QWidget* parent)
    : QDialog(parent), settings_(settings), backupFile_(std::move(backupFile)) {
    SetUpFixedDialog(*this, "frmSettings", tr("Settings"), TwipsSize(5505, 2325));

    (new QLabel(tr("Difficulty:"), this))->setGeometry(Twips(240, 300, 735, 255));
    sldDifficulty = new QSlider(Qt::Horizontal, this);
    sldDifficulty->setObjectName("sldDifficulty");
    sldDifficulty->setGeometry(Twips(1200, 240, 2655, 495));
    sldDifficulty->setRange(0, 10);
    sldDifficulty->setTickPosition(QSlider::TicksBelow);
    chkAutosave = new QCheckBox(tr("Auto-save sessions"), this);
    chkAutosave->setObjectName("chkAutosave");
    chkAutosave->setGeometry(Twips(240, 960, 3495, 255));
    chkBackup = new QCheckBox(tr("Backup session saves to floppy"), this);
    chkBackup->setObjectName("chkBackup");
    chkBackup->setGeometry(Twips(240, 1320, 3615, 255));
    auto* password = CommandButton(this, "btnPassword", tr("Change password..."), Twips(360, 1800, 1815, 375));
    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(4200, 120, 1215, 375));
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(4200, 600, 1215, 375));
    // Enter presses OK, not the first button of the dialog.
    ok->setDefault(true);

    // Ticked from the settings before the handler is connected, then checked as a click would.
    sldDifficulty->setValue(settings_.Difficulty());
    chkAutosave->setChecked(settings_.Autosave());
    chkBackup->setChecked(settings_.BackupToFloppy());
    if (chkBackup->isChecked()) chkBackup_Click();
    connect(chkBackup, &QCheckBox::clicked, this, [this] { Trap(kModule, "chkBackup_Click", [&] { chkBackup_Click(); }); });
    connect(password, &QPushButton::clicked, this,
            [this] { Trap(kModule, "btnPassword_Click", [&] { btnPassword_Click(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { Trap(kModule, "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FitCaptions(*this);
}

// Opening the backup file and closing it at once shows whether it can be written, and where:
// its folder is created when missing, as the backup copy itself does, and so is the file, empty;
// a file there is left as it was. The box stays ticked whatever the outcome.
void frmSettings::chkBackup_Click() {
    if (!chkBackup->isChecked()) return;
    QDir().mkpath(QFileInfo(backupFile_).absolutePath());
    Archive archive;
    backupPlaceFailed_ = !(archive.OpenArchive(backupFile_.toStdString(), Archive::Mode::Write) && archive.CloseArchive());
}

void frmSettings::btnPassword_Click() {
    frmEditPassword dialog(settings_, this);
    dialog.exec();
}

void frmSettings::OKButton_Click() {
    settings_.SetDifficulty(static_cast<int16_t>(sldDifficulty->value()));
    settings_.SetAutosave(chkAutosave->isChecked());
    settings_.SetBackupToFloppy(chkBackup->isChecked());
    accept();
}

}  // namespace qm
