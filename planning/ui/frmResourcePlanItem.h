#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class Project;
class ResourcePlanLineItem;
class WeekCellEdit;

// The week cell dialog of the resource plan: the action of one row for one week, none, hire,
// release, work on tasks or vacation. A task text is taken when the plan may hold it (the ids of
// the scenario's tasks, held-back ones among them); while it may not, OK stays disabled and a
// line under the task box says why. OK stores the choice in the row; Cancel and the close
// box leave the row as it was, and Escape does nothing. The picture buttons open the network
// diagram, the bar chart and, for a row with a worker, the worker's profile.
class frmResourcePlanItem : public QDialog {
    Q_OBJECT
public:
    explicit frmResourcePlanItem(QWidget* parent = nullptr);
    ~frmResourcePlanItem() override;

    void SetProject(Project* project) { project_ = project; }
    void SetLineItem(std::shared_ptr<ResourcePlanLineItem> row) { row_ = std::move(row); }
    // Fills the dialog from the row's week; after SetProject and SetLineItem.
    void SetWeekNum(int16_t week);
    int16_t WeekNum() const { return week_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rbAction_Click(int index);
    void txtTask_Change();
    void OKButton_Click();

    std::array<QRadioButton*, 5> rbAction{};
    QButtonGroup* actions_;
    QLineEdit* txtTask;
    QLabel* lblTaskProblem;
    QPushButton* OKButton;
    QPushButton* btnWorker;
    Project* project_ = nullptr;
    std::shared_ptr<ResourcePlanLineItem> row_;
    std::unique_ptr<WeekCellEdit> edit_;
    int16_t week_ = 0;
    int32_t selectedCode_ = 0;
};

}  // namespace qm
