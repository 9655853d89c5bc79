#pragma once

#include <QDialog>

namespace qm {

class Project;
class ResourcePlanCtl;

// "Resource Plan (read only)": the plan view filling a sizable window.
class frmResourcePlan : public QDialog {
    Q_OBJECT
public:
    explicit frmResourcePlan(QWidget* parent = nullptr);

    void SetProject(Project* project);
    ResourcePlanCtl* Control() const { return ctlResourcePlan; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ResourcePlanCtl* ctlResourcePlan;
};

// Opens the window on the project, modal over `owner`.
void ShowResourcePlan(QWidget* owner, Project& project);

}  // namespace qm
