#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qm {

class AppSettings;

// "Testing Options": which rules may fire (all, none, or listed ids), and the autopilot, random
// effects and rule diagnostics switches. OK stores them in the settings unless the id list is
// wrong, which is refused with a message and keeps the dialog open; Cancel stores nothing.
class frmTestOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmTestOptions(AppSettings& settings, QWidget* parent = nullptr);

private:
    void rbConditions_Click(int index);
    void OKButton_Click();

    AppSettings& settings_;
    QCheckBox* chkAutopilot;
    QCheckBox* chkRandomize;
    QCheckBox* chkDiagnostics;
    std::array<QRadioButton*, 3> rbConditions{};
    QLineEdit* txtConditionRange;
};

}  // namespace qm
