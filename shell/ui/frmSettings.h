#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QSlider;

namespace qm {

class AppSettings;

// "Settings": difficulty, autosave and the backup copy of every autosave; leads to the password
// dialog. OK writes the settings; Cancel leaves them (a password changed meanwhile stays changed).
class frmSettings : public QDialog {
    Q_OBJECT
public:
    // `backupFile` is the backup copy's file, tried when the backup box gets ticked.
    frmSettings(AppSettings& settings, QString backupFile, QWidget* parent = nullptr);
    // The last check of the backup place failed and the learner cancelled its "File Error" question.
    bool BackupPlaceFailed() const { return backupPlaceFailed_; }

private:
    void chkBackup_Click();
    void btnPassword_Click();
    void OKButton_Click();

    AppSettings& settings_;
    QString backupFile_;
    bool backupPlaceFailed_ = false;
    QSlider* sldDifficulty;
    QCheckBox* chkAutosave;
    QCheckBox* chkBackup;
};

}  // namespace qm
