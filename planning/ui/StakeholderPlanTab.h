#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

class QComboBox;

namespace qm {

class FloatingCellEditor;
class Project;
class StakeholderPlan;
class TextGridWidget;
class WBSCtl;

// The planning window's "Stakeholder Relations" tab: one row a stakeholder, the planned
// contact of each week beside it ("W1" to "W32", the stakeholder column kept in view). The
// stakeholder is chosen in a drop-down list floating over its cell, where Backspace or Delete
// removes the row after a question; a week cell opens the week's dialog. Every change has the
// budget plan priced again.
class StakeholderPlanTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWeekColumns = 32;

    StakeholderPlanTab(WBSCtl* budget, QWidget* parent = nullptr);

    // Binds the project and fills the grid.
    void SetProject(std::shared_ptr<Project> project);
    void UpdateStakeholderPlan();
    // Moves the highlight to the project's current week.
    void HiliteCurrentWeek();
    // Stores the choice of the open list into the plan and closes it; a list left without a
    // choice changes nothing.
    void gridStakeholderPlan_LeaveCell();
    // Prints the grid titled "Stakeholder Relations Plan" on the program's printer.
    void PrintDocument();

    TextGridWidget* Grid() const { return gridStakeholderPlan; }
    QComboBox* StakeholderList() const { return cmbStakeholder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void gridStakeholderPlan_KeyPress();
    void OpenWeekCell(int row, int col);
    void cmbStakeholder_KeyUp(int key);
    void CloseList();

    WBSCtl* ctlWBS;
    TextGridWidget* gridStakeholderPlan;
    QComboBox* cmbStakeholder;
    FloatingCellEditor* stakeholderEditor_;
    std::shared_ptr<Project> project_;
    std::shared_ptr<StakeholderPlan> stakeholderPlan_;
    int16_t currentWeek_ = 0;
    // The column last clicked: a key acts on it, on the stakeholder column before any click.
    int stakeholderCol_ = 0;
};

}  // namespace qm
