#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace qm {

class Project;

// "Task Information": one task's id, name, duration, predecessors, required skills with their
// staffing, recommended staffing, description and the workers on the project assigned to it.
// It only shows: OK and Cancel both close it.
class frmTaskInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmTaskInfo(QWidget* parent = nullptr);

    void SetProject(Project* project) { project_ = project; }
    // Fills every field from the task with this id; set after the project.
    void SetTaskId(const std::string& id);

private:
    void InitResourceGrid();

    Project* project_ = nullptr;
    std::string taskId_;
    QTabWidget* tabTaskInfo;
    QLineEdit* txtTaskId;
    QLineEdit* txtName;
    QLineEdit* txtDuration;
    QLineEdit* txtPredecessors;
    QPlainTextEdit* txtSkills;
    QLineEdit* txtStaffing;
    QPlainTextEdit* txtDescription;
    QTableWidget* gridResources;
};

// Opens the dialog on the task, modal over `owner`; errors go to the central handler.
void ShowTaskInfo(QWidget* owner, Project& project, const std::string& taskId);

}  // namespace qm
