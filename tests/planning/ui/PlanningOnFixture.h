#pragma once

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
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
        for (int row = 1; row <= Budget()->rowCount(); ++row)
            if (Budget()->Text(row, 0).trimmed() == QString::fromStdString(leaf->Descriptor())) return Budget()->Text(row, 3);
        return {};
    }

    RunFixture f;
    QMdiArea area;
    frmPlanning* window = nullptr;
};

// A mouse click on the middle of a grid's cell, as the learner makes it.
template <typename Grid>
void ClickCell(Grid* grid, int row, int col) {
    const QRect place = grid->CellPlace(row, col);
    QVERIFY2(!place.isEmpty(), "cell out of view");
    QWidget* target = grid->childAt(place.center());
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, place.center()));
}

// Answers the next modal dialog once it is shown.
inline void WhenDialogShows(std::function<void(QDialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
    });
}

inline QRadioButton* Option(QWidget& dialog, int index) {
    return dialog.findChild<QRadioButton*>(QString("rbAction%1").arg(index));
}

}  // namespace qm::test
