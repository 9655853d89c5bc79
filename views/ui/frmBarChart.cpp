/*
 * Builds the bar chart window on the shared diagram window, and shows it modally only when handing
 * it the project raises no error.
 */
#include "views/ui/frmBarChart.h"

#include "core/ErrorTrap.h"
#include "views/ui/BarChartCtl.h"

namespace qm {

frmBarChart::frmBarChart(QWidget* parent)
    : DiagramWindow("frmBarChart", tr("Bar Chart"), "ctlBarChart", new BarChartCtl, parent) {}

void ShowBarChart(QWidget* owner, Project& project) {
    frmBarChart window(owner);
    // The window shows only when the trap reports that setting the project succeeded.
    if (Trap("frmBarChart", "Project", [&] { window.SetProject(&project); })) window.exec();
}

}  // namespace qm
