#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class Risk;
struct RiskForm;

// "Risk/Opportunity": one entry of the contingency plan, its event, probability, cost impact,
// schedule impact on the critical path and planned action. OK checks the impacts and stores the
// fields in the entry it was given; Delete asks for the entry's removal; Cancel and the close
// box change nothing. Result: 0 a new entry accepted, 1 an entry changed, 2 delete, 3 cancelled.
class frmRisk : public QDialog {
    Q_OBJECT
public:
    explicit frmRisk(QWidget* parent = nullptr);

    // Keeps the entry (edited in place) and fills the fields from it.
    void SetRiskInfo(std::shared_ptr<Risk> risk);
    const std::shared_ptr<Risk>& RiskInfo() const { return risk_; }
    int32_t Result() const { return result_; }

private:
    RiskForm Form() const;
    void txtRisk_Change();
    void chkCriticalPath_Click();
    void OKButton_Click();
    void RefuseBox(int index, const std::string& message, const std::string& title);
    void DeleteButton_Click();

    // The event, cost impact, schedule impact and action: members 0, 2, 3 and 4.
    std::array<QLineEdit*, 5> txtRisk{};
    QComboBox* cmbProbability;
    QCheckBox* chkCriticalPath;
    QLabel* lblSchedule;
    QPushButton* OKButton;
    QPushButton* DeleteButton;
    std::shared_ptr<Risk> risk_;
    int32_t result_;
};

}  // namespace qm
