/*
 * Shows the project's resource plan in a dialog, titled read only, with a ResourcePlanCtl filling
 * the whole window.
 */
#include "planning/ui/frmResourcePlan.h"

#include "planning/ui/ResourcePlanCtl.h"
#include "runtime/ui/Twips.h"

namespace qm {

frmResourcePlan::frmResourcePlan(QWidget* parent) : QDialog(parent), ctlResourcePlan(new ResourcePlanCtl(this)) {
    setObjectName("frmResourcePlan");
    setWindowTitle(tr("Resource Plan (read only)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    ctlResourcePlan->setObjectName("ctlResourcePlan");
    resize(TwipsSize(6840, 4830));
}

void frmResourcePlan::SetProject(Project* project) { ctlResourcePlan->SetProject(project); }

void frmResourcePlan::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ctlResourcePlan->setGeometry(0, 0, width(), height());
}

// Modal: exec returns only once the dialog is closed, and the dialog lives on the stack until
// then.
void ShowResourcePlan(QWidget* owner, Project& project) {
    frmResourcePlan window(owner);
    window.SetProject(&project);
    window.exec();
}

}  // namespace qm
