#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/ui/RowTabWidget.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace qm {

class Project;
class StakeholderChoices;
class WeeklyStkhldrInteractions;

// "Stakeholder Relations": the coming week's status reports, meetings, visits, education and
// surveys for the five stakeholder groups, one tab each. The controls are the only working
// state; OK builds a new week record from them, checks it and puts it in place of the stored
// current week. Cancel and the close box store nothing.
class frmStakeholders : public QDialog {
    Q_OBJECT
public:
    explicit frmStakeholders(QWidget* parent = nullptr);

    // Sets the caption, fills the resource lists with the workers on the project and shows the
    // stored current week. On a window already filled, every box and selection is cleared first.
    void SetProject(std::shared_ptr<Project> project);
    RowTabWidget* GetTabControl() const { return tabStakeholders; }

protected:
    // Neither button is bound to Enter or Escape.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One row of a tab: its check box and the detail labels and lists it shows while ticked.
    struct Row {
        int32_t Stakeholder = 0;
        int32_t Kind = 0;
        QCheckBox* Box = nullptr;
        std::vector<QLabel*> Labels;
        QComboBox* Day = nullptr;
        QComboBox* Resource = nullptr;
        QComboBox* Course = nullptr;
    };

    void AddRows(QWidget* page, int32_t stakeholder, const char* prefix, const std::vector<int32_t>& kinds);
    // The toggled handler of every box: details shown while ticked, and each empty list of the
    // row given its first entry.
    void ShowDetails(Row& row);
    void ClearChoices();
    void FillResourceLists();
    void ApplyWeek(const WeeklyStkhldrInteractions& week);
    StakeholderChoices Choices() const;
    void OKButton_Click();

    std::shared_ptr<Project> project_;
    // The number of weeks of the stakeholder history when the window was filled, and the stored
    // week it was filled from.
    int32_t weeksWhenFilled_ = 0;
    std::shared_ptr<WeeklyStkhldrInteractions> filledFrom_;
    std::vector<Row> rows_;
    RowTabWidget* tabStakeholders;
};

// Opens the window on the project without blocking; it deletes itself when closed.
frmStakeholders* OpenStakeholders(QWidget* owner, std::shared_ptr<Project> project);

}  // namespace qm
