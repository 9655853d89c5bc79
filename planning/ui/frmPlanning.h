#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "runtime/Event.h"
#include "runtime/ui/EditingWindow.h"
#include "runtime/ui/Printable.h"
#include "runtime/ui/RowTabWidget.h"

class QMdiArea;
class QMdiSubWindow;

namespace qm {

class ContingencyPlanTab;
class EducationPlanTab;
class Project;
class ResourcePlanTab;
class StakeholderPlanTab;
class WBSCtl;

// "Planning": the child window of the main window where the learner edits the plans, one tab
// each: "Budget", "Resources", "Risks/Opportunities", "Education" and "Stakeholder Relations".
// It keeps no plan of its own: the tabs edit the project's plans in place. The current week is
// highlighted in the week grids; open editors are committed whenever the window loses the
// activation or the focus to another window, and stay open with their texts over a change of tab.
class frmPlanning : public QWidget, public Printable, public EditingWindow {
    Q_OBJECT
public:
    enum Tab { BudgetTab, ResourcesTab, RisksTab, EducationTab, StakeholdersTab };

    explicit frmPlanning(QWidget* parent = nullptr);
    ~frmPlanning() override;

    // 1 portrait for the budget, risks and education, 2 landscape for the week grids.
    int16_t DefaultPrintOrientation() const override;
    // Prints the selected tab.
    void PrintDocument() override;
    // Binds the project and fills every tab, committing open editors first.
    void SetProject(std::shared_ptr<Project> project);
    // Places the window as stored under "PlanningLeft/Top/Width/Height" (twips), 9200 × 7800 by
    // default; a maximised window stays as it is.
    void GetPreferences();
    RowTabWidget* GetTabControl() const { return tabPlanning; }
    void CommitOpenEdits() override;

    WBSCtl* BudgetControl() const { return ctlWBS; }
    ResourcePlanTab* Resources() const { return resources_; }
    ContingencyPlanTab* Risks() const { return risks_; }
    EducationPlanTab* Education() const { return education_; }
    StakeholderPlanTab* Stakeholders() const { return stakeholders_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiSubWindow* SubWindow() const;
    void SavePreferences();
    void HiliteCurrentWeek();
    void Unbind();
    void OnFocusChanged(QWidget* old, QWidget* now);

    RowTabWidget* tabPlanning;
    WBSCtl* ctlWBS;
    ResourcePlanTab* resources_;
    ContingencyPlanTab* risks_;
    EducationPlanTab* education_;
    StakeholderPlanTab* stakeholders_;
    std::shared_ptr<Project> project_;
    Event<>::Token changeToken_ = 0;
    // The placement is saved only once it has been restored.
    bool placed_ = false;
};

// The Planning command: opens the window in the area, or brings the open one to the front,
// binds it to the project again and restores its placement.
frmPlanning* ShowPlanning(QMdiArea& area, std::shared_ptr<Project> project);
// The open planning window of the area; nullptr when there is none.
frmPlanning* FindPlanning(const QMdiArea& area);

}  // namespace qm
