#include "planning/ui/ResourcePlanCtl.h"

#include "planning/ResourcePlan.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "runtime/ui/Printing.h"
#include "simulation/Project.h"

namespace qm {

ResourcePlanCtl::ResourcePlanCtl(QWidget* parent) : QWidget(parent), gridResourcePlan(new ResourcePlanGrid(this)) {
    setObjectName("ResourcePlanCtl");
    gridResourcePlan->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

ResourcePlanCtl::~ResourcePlanCtl() { Unbind(); }

void ResourcePlanCtl::Unbind() {
    if (!mobjProject) return;
    mobjProject->Events().Change.Disconnect(changeToken_);
    mobjProject->Events().ScopeChange.Disconnect(scopeToken_);
    mobjProject = nullptr;
}

void ResourcePlanCtl::SetProject(Project* project) {
    Unbind();
    mobjProject = project;
    if (mobjProject) {
        changeToken_ = mobjProject->Events().Change.Connect([this] { HiliteCurrentWeek(); });
        scopeToken_ = mobjProject->Events().ScopeChange.Connect([this] { Init(); });
    }
    Init();
    Update();
    HiliteCurrentWeek();
}

void ResourcePlanCtl::Init() {
    mobjResourcePlan = mobjProject ? mobjProject->ResourcePlan() : nullptr;
    gridResourcePlan->InitHeaders();
}

void ResourcePlanCtl::Update() {
    if (mobjResourcePlan) gridResourcePlan->Fill(*mobjResourcePlan, *mobjProject);
}

void ResourcePlanCtl::HiliteCurrentWeek() {
    if (mobjProject) gridResourcePlan->HiliteCurrentWeek(mintCurrentWeek, mobjProject->CalendarTime());
}

void ResourcePlanCtl::PrintDocument() { PrintGrid(CurrentPrinter(), *gridResourcePlan, tr("Resource Plan")); }

void ResourcePlanCtl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gridResourcePlan->setGeometry(0, 0, width(), height());
}

}  // namespace qm
