/*
 * Test helper that opens the planning window on the fixture project inside its own MDI area. Its
 * accessors reach the Budget tab's grid and recognition box, the Resources tab's grid, and the
 * project's resource plan and recognition entry.
 */
#pragma once

#include <QMdiArea>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "planning/ResourcePlan.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/ResourcePlanTab.h"
#include "planning/ui/WBSCtl.h"
#include "planning/ui/frmPlanning.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/ui/TextGridWidget.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/GridClicks.h"

namespace qm::test {

// The planning window on the fixture project, in an area of its own.
struct PlanningOnFixture {
    PlanningOnFixture() {
        area.resize(1100, 800);
        area.show();
        window = ShowPlanning(area, f.project);
    }
    TextGridWidget* Budget() const { return window->BudgetControl()->Grid(); }
    ResourcePlanGrid* Plan() const { return window->Resources()->Grid(); }
    QLineEdit* Box() const { return window->BudgetControl()->RecognitionBox(); }
    ResourcePlan& PlanRows() const { return *f.project->ResourcePlan(); }
    WBS_DataEntry& Recognition() const { return *f.project->WBS()->FindDataEntry(WBS_DataEntry::Recognition, ""); }
    // The Plan Budget text of the budget tree's line of this kind.
    QString PlanBudgetOfKind(int32_t kind) const {
        const WBS_DataEntry* leaf = f.project->WBS()->FindDataEntry(kind, "");
        // Rows are scanned from 1 and column 0 is trimmed before it is compared with the
        // descriptor; the match's column 3 is returned, and an empty QString if no row matches.
        for (int row = 1; row <= Budget()->rowCount(); ++row)
            if (Budget()->Text(row, 0).trimmed() == QString::fromStdString(leaf->Descriptor())) return Budget()->Text(row, 3);
        return {};
    }

    // Declared before the area and window, so the project exists when the constructor opens the
    // window and is destroyed after the area.
    RunFixture f;
    QMdiArea area;
    frmPlanning* window = nullptr;
};

// Index 2 looks up "rbAction2"; findChild gives nullptr when the dialog has no such button.
inline QRadioButton* Option(QWidget& dialog, int index) {
    return dialog.findChild<QRadioButton*>(QString("rbAction%1").arg(index));
}

}  // namespace qm::test
