/*
 * Lets the user edit the project's resource plan in a ResourcePlanGrid. The skill and worker
 * columns are edited in floating lists, and a week cell opens the frmResourcePlanItem dialog. A
 * click or a typed key calls gridResourcePlan_KeyPress, which picks the editor by column. Leaving
 * the cell, or Enter in a list, calls gridResourcePlan_LeaveCell, which stores the choice through
 * SetRowSkill or SetRowWorker and shows any refusal text they return. Stores, removals and dialog
 * edits are followed by ctlWBS->Update. Every handler runs inside Trap under the module name
 * "frmPlanning".
 */
#include "planning/ui/ResourcePlanTab.h"

#include <QComboBox>
#include <QKeyEvent>

#include "interaction/Refusal.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanEdits.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/WBSCtl.h"
#include "planning/ui/frmResourcePlanItem.h"
#include "project/Skills.h"
#include "runtime/Common.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/ui/FloatingCellEditor.h"
#include "runtime/ui/NavigationKeys.h"
#include "runtime/ui/Printing.h"
#include "simulation/Project.h"

namespace qm {

namespace {

const char* const kModule = "frmPlanning";

QComboBox* DropDownList(const char* name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

bool IsBackspaceOrDelete(int key) { return key == Qt::Key_Backspace || key == Qt::Key_Delete; }

}  // namespace

ResourcePlanTab::ResourcePlanTab(WBSCtl* budget, QWidget* parent)
    : QWidget(parent), ctlWBS(budget), gridResourcePlan(new ResourcePlanGrid(this)), cmbSkill(DropDownList("cmbSkill")),
      cmbResources(DropDownList("cmbResources")) {
    setObjectName("tabResources");
    // The headings are laid down at construction, so the grid has them before any project is
    // bound.
    gridResourcePlan->InitHeaders();
    skillEditor_ = new FloatingCellEditor(gridResourcePlan, cmbSkill);
    workerEditor_ = new FloatingCellEditor(gridResourcePlan, cmbResources);
    connect(gridResourcePlan, &QTableWidget::cellClicked, this,
            [this] { Trap(kModule, "gridResourcePlan_Click", [&] { gridResourcePlan_KeyPress(); }); });
    connect(gridResourcePlan, &QTableWidget::currentCellChanged, this,
            [this] { Trap(kModule, "gridResourcePlan_LeaveCell", [&] { gridResourcePlan_LeaveCell(); }); });
    gridResourcePlan->installEventFilter(this);
    cmbSkill->installEventFilter(this);
    cmbResources->installEventFilter(this);
}

// With a null project the lists are closed and the skill list is emptied. UpdateResourcePlan then
// does nothing, so the grid keeps the texts it had.
void ResourcePlanTab::SetProject(std::shared_ptr<Project> project) {
    project_ = std::move(project);
    resourcePlan_ = project_ ? project_->ResourcePlan() : nullptr;
    InitResourcePlan();
    UpdateResourcePlan();
}

void ResourcePlanTab::InitResourcePlan() {
    skillEditor_->Close();
    workerEditor_->Close();
    cmbSkill->clear();
    // The skill list follows Skills order, so list index i is skill number i + 1, as
    // gridResourcePlan_LeaveCell stores it.
    if (project_ && project_->Skills())
        for (const auto& skill : *project_->Skills()) cmbSkill->addItem(QString::fromStdString(skill->Name()));
}

void ResourcePlanTab::UpdateResourcePlan() {
    if (resourcePlan_) gridResourcePlan->Fill(*resourcePlan_, *project_);
}

void ResourcePlanTab::HiliteCurrentWeek() {
    if (project_) gridResourcePlan->HiliteCurrentWeek(currentWeek_, project_->CalendarTime());
}

// Every key and every click opens the cell's editor alike: a list preselected on the cell's
// entry (the worker list filled afresh), or the week's dialog.
void ResourcePlanTab::gridResourcePlan_KeyPress() {
    const int row = gridResourcePlan->CurrentRow(), col = gridResourcePlan->CurrentCol();
    // Row 0 holds the headings, and a column below 0 means there is no current cell.
    if (!resourcePlan_ || row == 0 || col < 0) return;
    // A worker or a week can be planned only on a row that has a skill.
    if (col != 0 && gridResourcePlan->Text(row, 0).isEmpty()) return;
    if (col == 0) OpenSkillList(row);
    else if (col == 1) OpenWorkerList(row);
    else OpenWeekCell(row, col);
}

void ResourcePlanTab::OpenSkillList(int row) {
    skillEditor_->OpenOnCell(row, 0, [&] {
        cmbSkill->setCurrentIndex(cmbSkill->findText(gridResourcePlan->Text(row, 0), Qt::MatchExactly));
    });
}

void ResourcePlanTab::OpenWorkerList(int row) {
    // Rows below the plan's last have no worker to choose.
    if (row > resourcePlan_->Count()) return;
    workerEditor_->OpenOnCell(row, 1, [&] {
        cmbResources->clear();
        // The choices come from WorkerChoices for this row and are refilled on each opening.
        // workerCleared_ is reset so that a Backspace from an earlier opening does not carry over.
        for (const std::string& name : WorkerChoices(*resourcePlan_, row, *project_->Resources()))
            cmbResources->addItem(QString::fromStdString(name));
        cmbResources->setCurrentIndex(cmbResources->findText(gridResourcePlan->Text(row, 1), Qt::MatchExactly));
        workerCleared_ = false;
    });
}

void ResourcePlanTab::OpenWeekCell(int row, int col) {
    // Only plan rows have weeks, and only the grid's 32 weeks can be planned here.
    if (row > resourcePlan_->Count() || col - 1 > ResourcePlanGrid::kWeekColumns) return;
    {
        // The modal dialog lives in its own scope, so it is gone before the grid is refilled. The
        // refill and the new pricing happen whatever the dialog did.
        frmResourcePlanItem dialog(window());
        dialog.SetProject(project_.get());
        dialog.SetLineItem(resourcePlan_->Item(row));
        dialog.SetWeekNum(static_cast<int16_t>(col - 1));
        dialog.exec();
    }
    UpdateResourcePlan();
    ctlWBS->Update();
}

void ResourcePlanTab::gridResourcePlan_LeaveCell() {
    if (!resourcePlan_) return;
    // The list closes before the choice is stored: a choice the plan refuses leaves the row's
    // cell as it was, its list closed.
    if (skillEditor_->IsOpen()) {
        const int row = skillEditor_->Row();
        const int chosen = cmbSkill->currentIndex();
        const QString skill = cmbSkill->currentText();
        skillEditor_->Close();
        cmbSkill->setCurrentIndex(-1);
        if (chosen >= 0) {
            // The list index plus 1 is the skill number. A non-empty optional is the plan's
            // refusal text, and then the cell is left unchanged.
            if (std::optional<std::string> refusal = SetRowSkill(*resourcePlan_, row, static_cast<int16_t>(chosen + 1), *project_))
                ShowRefusal({kPlanEditRefusalTitle, *refusal});
            else
                gridResourcePlan->SetText(row, 0, skill);
        }
        // A row started below the last one moves up under it, as the plan appended it.
        CondenseGrid(*gridResourcePlan);
    } else if (workerEditor_->IsOpen()) {
        const int row = workerEditor_->Row();
        // A worker list emptied by Backspace or Delete counts as a choice with an empty name,
        // which takes the worker off the row.
        const bool chosen = cmbResources->currentIndex() >= 0 || workerCleared_;
        const QString name = cmbResources->currentIndex() >= 0 ? cmbResources->currentText() : QString();
        workerEditor_->Close();
        cmbResources->setCurrentIndex(-1);
        if (chosen) {
            if (std::optional<std::string> refusal = SetRowWorker(*resourcePlan_, row, name.toStdString(), *project_))
                ShowRefusal({kPlanEditRefusalTitle, *refusal});
            else
                gridResourcePlan->SetText(row, 1, name);
        }
    } else {
        return;
    }
    // The budget is priced again even when nothing was chosen or the plan refused the choice.
    ctlWBS->Update();
}

// Backspace or Delete in the skill list removes the row's plan line only after a Yes to the
// question; a row below the last line is ignored. The selection is cleared before the line is
// removed.
void ResourcePlanTab::cmbSkill_KeyUp(int key) {
    const int row = skillEditor_->Row();
    if (!IsBackspaceOrDelete(key) || row > resourcePlan_->Count()) return;
    if (Platform().prompter->MessageBox("Are you sure you want to remove the selected entry?", MsgButtons::YesNo,
                                        MsgIcon::None, "Resource Plan") != MsgResult::Yes)
        return;
    cmbSkill->setCurrentIndex(-1);
    resourcePlan_->Remove(row);
    skillEditor_->Close();
    UpdateResourcePlan();
    ctlWBS->Update();
    gridResourcePlan->setFocus();
}

// Only the selection is cleared here; the row's worker is taken off when the list is left.
void ResourcePlanTab::cmbResources_KeyUp(int key) {
    if (!IsBackspaceOrDelete(key)) return;
    cmbResources->setCurrentIndex(-1);
    workerCleared_ = true;
}

void ResourcePlanTab::CloseLists() {
    skillEditor_->Close();
    workerEditor_->Close();
    cmbSkill->setCurrentIndex(-1);
    cmbResources->setCurrentIndex(-1);
    gridResourcePlan->setFocus();
}

void ResourcePlanTab::PrintDocument() { PrintGrid(CurrentPrinter(), *gridResourcePlan, "Resource Plan"); }

bool ResourcePlanTab::eventFilter(QObject* watched, QEvent* event) {
    const bool list = watched == cmbSkill || watched == cmbResources;
    // Key releases in a list go to that list's KeyUp handler and return false, so the list still
    // gets them.
    if (event->type() == QEvent::KeyRelease && list) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Trap(kModule, watched == cmbSkill ? "cmbSkill_KeyUp" : "cmbResources_KeyUp",
             [&] { watched == cmbSkill ? cmbSkill_KeyUp(key) : cmbResources_KeyUp(key); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A typed key on the grid opens the cell's editor and is consumed.
    if (watched == gridResourcePlan && IsTypedKey(*key)) {
        Trap(kModule, "gridResourcePlan_KeyPress", [&] { gridResourcePlan_KeyPress(); });
        return true;
    }
    // In a list, Enter stores the choice and Escape drops it; either hands the keys back to the grid.
    if (list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        Trap(kModule, "gridResourcePlan_LeaveCell", [&] { gridResourcePlan_LeaveCell(); });
        // Focus returns to the grid even when the trapped handler does not finish.
        gridResourcePlan->setFocus();
        return true;
    }
    if (list && key->key() == Qt::Key_Escape) {
        CloseLists();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The grid always fills the whole tab.
void ResourcePlanTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gridResourcePlan->setGeometry(0, 0, width(), height());
}

}  // namespace qm
