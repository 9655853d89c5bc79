#pragma once

#include <QWidget>
#include <memory>

#include "runtime/Collection.h"

namespace qm {

class ContingencyGrid;
class Project;
class Risk;
class WBSCtl;

// The planning window's "Risks/Opportunities" tab: the contingency plan, one row an entry with
// its net impacts and the totals below. A click or a key on an entry's row opens it in the
// "Risk/Opportunity" dialog, on any empty row a new entry; every accepted change has the
// budget plan priced again.
class ContingencyPlanTab : public QWidget {
    Q_OBJECT
public:
    ContingencyPlanTab(WBSCtl* budget, QWidget* parent = nullptr);

    // Binds the project and fills the grid.
    void SetProject(std::shared_ptr<Project> project);
    // Writes the entries, their totals and empties the rows below the last entry.
    void UpdateContingencyPlan();
    // Prints the grid titled "Risks/Opportunities Plan" on the program's printer.
    void PrintDocument();

    ContingencyGrid* Grid() const { return gridContingencyPlan; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void gridContingencyPlan_Click();

    WBSCtl* ctlWBS;
    ContingencyGrid* gridContingencyPlan;
    std::shared_ptr<Project> project_;
    std::shared_ptr<Collection<std::shared_ptr<Risk>>> risksPlan_;
};

}  // namespace qm
