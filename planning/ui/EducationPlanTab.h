#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;

namespace qm {

class EducationPlan;
class FloatingCellEditor;
class Project;
class TextGridWidget;
class WBSCtl;

// The planning window's "Education" tab: the planned courses, one line a row with the course,
// its week and the worker or "Team". The course and the worker are chosen in drop-down lists,
// the week typed in a box, each floating over its cell; a row gets its course first. Backspace
// or Delete in the course list removes the line. Every change has the budget plan priced again.
class EducationPlanTab : public QWidget {
    Q_OBJECT
public:
    EducationPlanTab(WBSCtl* budget, QWidget* parent = nullptr);

    // Binds the project: fills the course list and the grid.
    void SetProject(std::shared_ptr<Project> project);
    void InitEducationPlan();
    // Stores an open editor's value into the plan and closes it: a course or worker left
    // unchosen and a week the check refuses change nothing.
    void gridEducationPlan_LeaveCell();
    // Prints the grid titled "Education Plan" on the program's printer.
    void PrintDocument();

    TextGridWidget* Grid() const { return gridEducationPlan; }
    QComboBox* CourseList() const { return cmbCourses; }
    QComboBox* WorkerList() const { return cmbEduResources; }
    QLineEdit* WeekBox() const { return txtWeek; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillGrid();
    void gridEducationPlan_KeyPress(int keyCode, const QString& text);
    // The check before the week box's cell is left: a refused week is answered with the
    // "Week Number" message and keeps the box open; a valid one is rounded in place.
    bool txtWeek_Validate();
    void cmbCourses_KeyUp(int key);
    void CloseEditors();
    std::string FirstWorker() const;

    WBSCtl* ctlWBS;
    TextGridWidget* gridEducationPlan;
    QComboBox* cmbCourses;
    QComboBox* cmbEduResources;
    QLineEdit* txtWeek;
    FloatingCellEditor* courseEditor_;
    FloatingCellEditor* workerEditor_;
    FloatingCellEditor* weekEditor_;
    std::shared_ptr<Project> project_;
    std::shared_ptr<EducationPlan> educationPlan_;
};

}  // namespace qm
