/*
 * Shows the project's risk plan in the contingency grid and edits it through the risk dialog.
 * Setting a project picks up its risk plan and refills the grid. A click or typed key opens the
 * row's entry. Adding, changing or deleting an entry refills the grid and updates the budget
 * control, and each handler runs inside Trap under this module name.
 */
#include "planning/ui/ContingencyPlanTab.h"

#include <QKeyEvent>

#include "planning/ContingencyPlan.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/WBSCtl.h"
#include "planning/ui/frmRisk.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/LocaleNumbers.h"
#include "runtime/ui/NavigationKeys.h"
#include "runtime/ui/Printing.h"
#include "simulation/Project.h"

namespace qm {

namespace {

const char* const kModule = "frmPlanning";

// Cost, schedule, net cost and net schedule.
bool IsImpactColumn(int col) { return col >= 2 && col <= 5; }

}  // namespace

ContingencyPlanTab::ContingencyPlanTab(WBSCtl* budget, QWidget* parent)
    : QWidget(parent), ctlWBS(budget), gridContingencyPlan(new ContingencyGrid(this)) {
    setObjectName("tabRisks");
    connect(gridContingencyPlan, &QTableWidget::cellClicked, this,
            [this] { Trap(kModule, "gridContingencyPlan_Click", [&] { gridContingencyPlan_Click(); }); });
    gridContingencyPlan->installEventFilter(this);
}

void ContingencyPlanTab::SetProject(std::shared_ptr<Project> project) {
    project_ = std::move(project);
    // Without a project the plan is null, and UpdateContingencyPlan then blanks every entry row.
    risksPlan_ = project_ ? project_->RisksPlan() : nullptr;
    UpdateContingencyPlan();
}

void ContingencyPlanTab::UpdateContingencyPlan() {
    ContingencyGrid& grid = *gridContingencyPlan;
    // Entries fill rows from the first one below the headings; the rows left after the last entry,
    // up to the totals row, are cleared below.
    int row = ContingencyHeadingRows;
    if (risksPlan_) {
        for (const auto& risk : *risksPlan_) {
            const std::array<std::string, 7> texts = RiskRowTexts(*risk);
            for (int col = 0; col < 7; ++col) {
                const std::string& text = texts[static_cast<size_t>(col)];
                // The impacts show with the locale's decimal separator; the event and action as typed.
                grid.SetText(row, col, IsImpactColumn(col) ? ShownNumbers(text) : QString::fromStdString(text));
            }
            ++row;
        }
        const NetTotals totals = ContingencyNetTotals(*risksPlan_);
        grid.SetText(ContingencyTotalsRow, 4, ShownNumbers(totals.cost));
        grid.SetText(ContingencyTotalsRow, 5, ShownNumbers(totals.schedule));
    }
    for (; row < ContingencyTotalsRow; ++row)
        for (int col = 0; col < 7; ++col) grid.SetText(row, col, QString());
    // Columns are refitted after every fill, since an entry may have grown or shrunk.
    grid.FitEntries();
}

// The row opens its entry, or below the last one a new entry, in the dialog; the heading rows
// and the totals row open nothing.
void ContingencyPlanTab::gridContingencyPlan_Click() {
    if (!risksPlan_) return;
    const int32_t entry = RiskEntryForRow(gridContingencyPlan->CurrentRow(), risksPlan_->Count());
    // An entry of 0, or one past the plan's fixed number of entries, opens nothing.
    if (entry == 0 || entry > ContingencyEntries) return;
    // An entry one past the last opens a blank risk, which joins the plan only if the dialog
    // reports it added.
    const bool isNew = entry > risksPlan_->Count();
    std::shared_ptr<Risk> risk = isNew ? std::make_shared<Risk>() : risksPlan_->Item(entry);
    int32_t result = RiskCancelled;
    {
        frmRisk dialog(window());
        dialog.SetRiskInfo(risk);
        dialog.exec();
        result = dialog.Result();
    }
    switch (result) {
    case RiskAdded: risksPlan_->Add(risk); break;
    case RiskDeleted:
        // A risk that was never added has nothing to remove.
        if (!isNew) risksPlan_->Remove(entry);
        break;
    case RiskChanged: break;
    // Cancelling leaves both the grid and the budget untouched.
    default: return;
    }
    UpdateContingencyPlan();
    ctlWBS->Update();
}

void ContingencyPlanTab::PrintDocument() { PrintGrid(CurrentPrinter(), *gridContingencyPlan, "Risks/Opportunities Plan"); }

bool ContingencyPlanTab::eventFilter(QObject* watched, QEvent* event) {
    // Any typed key on the grid opens the current row as a click does, and the key is consumed so
    // the grid does not act on it too.
    if (watched == gridContingencyPlan && event->type() == QEvent::KeyPress &&
        IsTypedKey(*static_cast<QKeyEvent*>(event))) {
        Trap(kModule, "gridContingencyPlan_KeyPress", [&] { gridContingencyPlan_Click(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ContingencyPlanTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid fills the whole tab.
    gridContingencyPlan->setGeometry(0, 0, width(), height());
}

}  // namespace qm
