#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

class QButtonGroup;
class QRadioButton;

namespace qm {

class Project;
class StakeholderPlanAction;
class StakeholderPlanLineItem;

// The week cell dialog of the stakeholder plan: the contact planned with one stakeholder in one
// week, none, meeting, status report, visit, education or survey, the last three offered only to
// some stakeholders. Opening a week without an action adds one (none) to the row; OK stores the
// choice, Cancel and the close box keep the action as it was. Neither Enter nor Escape closes it.
class frmStakeholderPlanItem : public QDialog {
    Q_OBJECT
public:
    explicit frmStakeholderPlanItem(QWidget* parent = nullptr);

    void SetProject(Project* project) { project_ = project; }
    void SetLineItem(std::shared_ptr<StakeholderPlanLineItem> row) { row_ = std::move(row); }
    // Fills the dialog from the row's week; after SetProject and SetLineItem.
    void SetWeekNum(int16_t week);
    int16_t WeekNum() const { return week_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rbAction_Click(int index);
    void OKButton_Click();

    std::array<QRadioButton*, 6> rbAction{};
    QButtonGroup* actions_;
    Project* project_ = nullptr;
    std::shared_ptr<StakeholderPlanLineItem> row_;
    std::shared_ptr<StakeholderPlanAction> action_;
    int16_t week_ = 0;
    int32_t selectedCode_ = 0;
};

}  // namespace qm
