/*
 * Shows the project's resource plan read-only in a ResourcePlanGrid. SetProject subscribes to the
 * project's Change event, which moves the week highlight, and to ScopeChange, which runs Init.
 * Both tokens are kept so that Unbind can disconnect them when another project is bound or the
 * control is destroyed.
 */
#include "planning/ui/ResourcePlanCtl.h"

#include "planning/ResourcePlan.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "runtime/ui/Printing.h"
#include "simulation/Project.h"

namespace qm {

ResourcePlanCtl::ResourcePlanCtl(QWidget* parent) : QWidget(parent), gridResourcePlan(new ResourcePlanGrid(this)) {
    setObjectName("ResourcePlanCtl");
    // With no edit triggers, cells never open for typing.
    gridResourcePlan->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Disconnecting here keeps the project's events from calling into a destroyed control.
ResourcePlanCtl::~ResourcePlanCtl() { Unbind(); }

void ResourcePlanCtl::Unbind() {
    if (!project_) return;
    project_->Events().Change.Disconnect(changeToken_);
    project_->Events().ScopeChange.Disconnect(scopeToken_);
    project_ = nullptr;
}

void ResourcePlanCtl::SetProject(Project* project) {
    Unbind();
    project_ = project;
    if (project_) {
        changeToken_ = project_->Events().Change.Connect([this] { HiliteCurrentWeek(); });
        scopeToken_ = project_->Events().ScopeChange.Connect([this] { Init(); });
    }
    // Init runs even for a null project: the plan pointer is cleared and the headings are rebuilt.
    Init();
    Update();
    HiliteCurrentWeek();
}

void ResourcePlanCtl::Init() {
    resourcePlan_ = project_ ? project_->ResourcePlan() : nullptr;
    gridResourcePlan->InitHeaders();
}

void ResourcePlanCtl::Update() {
    // Without a plan, the grid keeps whatever it showed before.
    if (resourcePlan_) gridResourcePlan->Fill(*resourcePlan_, *project_);
}

void ResourcePlanCtl::HiliteCurrentWeek() {
    // currentWeek_ carries the highlighted week from one call to the next; 0 means none is
    // highlighted yet.
    if (project_) gridResourcePlan->HiliteCurrentWeek(currentWeek_, project_->CalendarTime());
}

void ResourcePlanCtl::PrintDocument() { PrintGrid(CurrentPrinter(), *gridResourcePlan, tr("Resource Plan")); }

void ResourcePlanCtl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gridResourcePlan->setGeometry(0, 0, width(), height());
}

}  // namespace qm
