#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace qm {

class FloatingCellEditor;
class Project;
class Resources;
class TextGridWidget;

// "Staffing": the learner requests workers from the pool and releases workers from the project
// (first tab), and gives each worker on the project up to three tasks in priority order and the
// week's overtime (second tab). The dialog works on a copy of every listed worker's staffing
// and writes what the learner changed in it back to the workers only on OK.
class frmStaffing : public QDialog {
    Q_OBJECT
public:
    // One listed worker's working copy; entry i describes row i of the staff grid.
    struct WorkerInfo {
        std::string Name;
        std::string Title;
        int32_t Status = 0;
        std::array<std::string, 4> TaskAssignment;  // slots 1 to 3
        int16_t HoursOvertime = 0;
    };

    explicit frmStaffing(QWidget* parent = nullptr);

    // Lists every worker of the project's pool except those gone, and fills both grids.
    void SetProject(std::shared_ptr<Project> project);
    QTabWidget* GetTabControl() const { return tabRsrcPlanning; }

    // The working copy, entries from 1.
    const WorkerInfo& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }
    int ListedCount() const { return static_cast<int>(entries_.size()) - 1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Neither button is bound to Enter or Escape.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int GetWorkerInfoIndex(const std::string& name) const;
    void SwapWorkerInfo(int i, int j);
    void SortStaff(int column);
    void CancelWorker(int i);
    // Keys of the cell editor; true when the key was handled.
    bool EditKeyCode(int key);
    void RefreshStaffGrid();
    void RefreshAssignmentGrid();

    void OKButton_Click();
    void gridStaff_KeyPress();
    void gridAssignments_KeyPress(int keyCode, const QString& text);
    void gridAssignments_LeaveCell();
    void tabRsrcPlanning_GotFocus();

    std::shared_ptr<Project> project_;
    std::shared_ptr<qm::Resources> resources_;
    std::vector<WorkerInfo> entries_{1};
    // The working copy as it was filled, in the pool's order, entries from 0.
    std::vector<WorkerInfo> filled_;
    std::array<int, 4> sortDirections_{0, 1, 0, 0};

    QTabWidget* tabRsrcPlanning;
    QTableWidget* gridStaff;
    TextGridWidget* gridAssignments;
    QLineEdit* txtCell;
    FloatingCellEditor* cellEditor_;
};

}  // namespace qm
