#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

class QComboBox;

namespace qm {

class FloatingCellEditor;
class Project;
class ResourcePlan;
class ResourcePlanGrid;
class WBSCtl;

// The planning window's "Resources" tab: the resource plan by weeks, edited in place. The
// skill cell of any empty row starts a plan row; a row's skill and worker are chosen in
// drop-down lists floating over their cells; a week cell opens the week's dialog. Every change
// has the budget plan priced again.
class ResourcePlanTab : public QWidget {
    Q_OBJECT
public:
    ResourcePlanTab(WBSCtl* budget, QWidget* parent = nullptr);

    // Binds the project: fills the skill list and the grid.
    void SetProject(std::shared_ptr<Project> project);
    void InitResourcePlan();
    void UpdateResourcePlan();
    // Moves the highlight to the project's current week.
    void HiliteCurrentWeek();
    // Stores the choice of an open list into the plan and closes the list; a list left
    // without a choice changes nothing, except a worker list emptied by Backspace or Delete,
    // which takes the worker off the row.
    void gridResourcePlan_LeaveCell();
    // Prints the grid titled "Resource Plan" on the program's printer.
    void PrintDocument();

    ResourcePlanGrid* Grid() const { return gridResourcePlan; }
    QComboBox* SkillList() const { return cmbSkill; }
    QComboBox* WorkerList() const { return cmbResources; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void gridResourcePlan_KeyPress();
    void OpenSkillList(int row);
    void OpenWorkerList(int row);
    void OpenWeekCell(int row, int col);
    void cmbSkill_KeyUp(int key);
    void cmbResources_KeyUp(int key);
    // Closes the open list without storing it and hands the keys back to the grid.
    void CloseLists();

    WBSCtl* ctlWBS;
    ResourcePlanGrid* gridResourcePlan;
    QComboBox* cmbSkill;
    QComboBox* cmbResources;
    FloatingCellEditor* skillEditor_;
    FloatingCellEditor* workerEditor_;
    std::shared_ptr<Project> project_;
    std::shared_ptr<ResourcePlan> resourcePlan_;
    int16_t currentWeek_ = 0;
    // Backspace or Delete emptied the worker list: leaving it takes the worker off the row.
    bool workerCleared_ = false;
};

}  // namespace qm
