/*
 * Shows the project's stakeholder plan as a grid, one plan line a row, and edits it: the
 * stakeholder column opens a floating list whose choice is stored when the cell is left or Enter
 * is pressed, and a week cell opens the week's dialog. Clicks and typed keys both reach
 * gridStakeholderPlan_KeyPress, which acts on the column last clicked. Each change refills the
 * grid from the plan and has ctlWBS price the budget again; nothing opens until SetProject has
 * given the tab a plan.
 */
#include "planning/ui/StakeholderPlanTab.h"

#include <QComboBox>
#include <QKeyEvent>

#include "planning/StakeholderPlan.h"
#include "planning/StakeholderPlanEdits.h"
#include "planning/ui/WBSCtl.h"
#include "planning/ui/WeekHighlight.h"
#include "planning/ui/frmStakeholderPlanItem.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/ui/FloatingCellEditor.h"
#include "runtime/ui/NavigationKeys.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/TextGridWidget.h"
#include "simulation/Project.h"

namespace qm {

namespace {

const char* const kModule = "frmPlanning";

}  // namespace

// The grid has kWeekColumns + 1 columns: column 0 for the stakeholder and column n for week n, so
// a week's number is its column.
StakeholderPlanTab::StakeholderPlanTab(WBSCtl* budget, QWidget* parent)
    : QWidget(parent), ctlWBS(budget), gridStakeholderPlan(new TextGridWidget(StakeholderPlanRows, kWeekColumns + 1, this)),
      cmbStakeholder(new QComboBox) {
    setObjectName("tabStakeholders");
    gridStakeholderPlan->setObjectName("gridStakeholderPlan");
    cmbStakeholder->setObjectName("cmbStakeholder");
    cmbStakeholder->setEditable(false);
    // The list's order is the stakeholder numbering: index i is stored as stakeholder i + 1, so
    // "Customer" is 1 and "Executive Management" is 5.
    cmbStakeholder->addItems({"Customer", "Sponsor", "Users", "Subcontractors", "Executive Management"});
    // No preselection, so a list closed without a choice leaves the row as it was.
    cmbStakeholder->setCurrentIndex(-1);
    for (int col = 1; col <= kWeekColumns; ++col) gridStakeholderPlan->SetColumnAlignment(col, Qt::AlignHCenter);
    std::vector<std::pair<QString, int>> columns{{"Stakeholder", 2300}};
    for (int week = 1; week <= kWeekColumns; ++week) columns.emplace_back("W" + QString::number(week), 700);
    gridStakeholderPlan->SetColumns(columns);
    gridStakeholderPlan->SetFrozenColumns(1);
    for (int row = 1; row <= gridStakeholderPlan->rowCount(); ++row) gridStakeholderPlan->Cell(row, 0)->setBackground(Qt::white);
    stakeholderEditor_ = new FloatingCellEditor(gridStakeholderPlan, cmbStakeholder);
    // A click records its column first, so that it and any later typed key act on that column.
    connect(gridStakeholderPlan, &QTableWidget::cellClicked, this, [this](int, int col) {
        Trap(kModule, "gridStakeholderPlan_Click", [&] {
            stakeholderCol_ = col;
            gridStakeholderPlan_KeyPress();
        });
    });
    connect(gridStakeholderPlan, &QTableWidget::currentCellChanged, this,
            [this] { Trap(kModule, "gridStakeholderPlan_LeaveCell", [&] { gridStakeholderPlan_LeaveCell(); }); });
    gridStakeholderPlan->installEventFilter(this);
    cmbStakeholder->installEventFilter(this);
}

// CloseList drops an open list without storing it; frmPlanning::SetProject commits the editors
// before it calls this.
void StakeholderPlanTab::SetProject(std::shared_ptr<Project> project) {
    project_ = std::move(project);
    stakeholderPlan_ = project_ ? project_->StakeholderPlan() : nullptr;
    CloseList();
    UpdateStakeholderPlan();
}

// Every cell is cleared first, so rows of removed lines and actions no longer planned disappear,
// and with no plan the grid stays empty; plan line n fills row n.
void StakeholderPlanTab::UpdateStakeholderPlan() {
    TextGridWidget& grid = *gridStakeholderPlan;
    for (int row = 1; row <= grid.rowCount(); ++row)
        for (int col = 0; col < grid.columnCount(); ++col) grid.SetText(row, col, QString());
    if (!stakeholderPlan_) return;
    int row = 0;
    for (const auto& line : *stakeholderPlan_) {
        if (++row > grid.rowCount()) break;
        grid.SetText(row, 0, QString::fromStdString(line->StakeholderName()));
        // Actions outside the grid's weeks (a session file may hold them) are not shown.
        for (const auto& action : *line)
            if (action->WeekNum() >= 1 && action->WeekNum() <= kWeekColumns)
                grid.SetText(row, action->WeekNum(), QString::fromStdString(action->AsText()));
    }
    // A week whose entries are longer than its width ("Meeting") widens to show them whole.
    for (int col = 1; col < grid.columnCount(); ++col) grid.FitToTexts(col);
}

void StakeholderPlanTab::HiliteCurrentWeek() {
    if (project_) qm::HiliteCurrentWeek(*gridStakeholderPlan, 1, currentWeek_, project_->CalendarTime());
}

// A click and every key act alike, on the column last clicked: the stakeholder cell opens the
// list preselected on the row's stakeholder, a week cell of a plan row the week's dialog.
void StakeholderPlanTab::gridStakeholderPlan_KeyPress() {
    if (!stakeholderPlan_) return;
    const int row = gridStakeholderPlan->CurrentRow();
    if (row == 0) return;
    // The cursor moves to the last clicked column in the current row: after a click on W3 and an
    // arrow down, a typed key opens W3 of the new row.
    if (gridStakeholderPlan->CurrentCol() != stakeholderCol_) gridStakeholderPlan->SetCurrentCell(row, stakeholderCol_);
    const int col = stakeholderCol_;
    if (col > 0) {
        OpenWeekCell(row, col);
        return;
    }
    // The list opens over column 0 preselected on the row's text; an empty row, or a name not in
    // the list, finds -1 and opens with no choice.
    stakeholderEditor_->OpenOnCell(row, 0, [&] {
        cmbStakeholder->setCurrentIndex(cmbStakeholder->findText(gridStakeholderPlan->Text(row, 0), Qt::MatchExactly));
    });
}

void StakeholderPlanTab::OpenWeekCell(int row, int col) {
    // Only plan rows have weeks.
    if (row > stakeholderPlan_->Count() || col > kWeekColumns) return;
    {
        // The dialog gets the row's plan line and the column as its week number; the block ends
        // the dialog before the grid is refilled.
        frmStakeholderPlanItem dialog(window());
        dialog.SetProject(project_.get());
        dialog.SetLineItem(stakeholderPlan_->Item(row));
        dialog.SetWeekNum(static_cast<int16_t>(col));
        dialog.exec();
    }
    // Refilled and repriced however the dialog was closed, since its result is not checked.
    UpdateStakeholderPlan();
    ctlWBS->Update();
}

// Returns at once unless the list is open. Choice index i goes to the editor's row as stakeholder
// i + 1, so "Sponsor" at index 1 becomes 2; with no choice the row keeps its stakeholder, and the
// list closes either way.
void StakeholderPlanTab::gridStakeholderPlan_LeaveCell() {
    if (!stakeholderPlan_ || !stakeholderEditor_->IsOpen()) return;
    const int chosen = cmbStakeholder->currentIndex();
    if (chosen >= 0) SetRowStakeholder(*stakeholderPlan_, stakeholderEditor_->Row(), chosen + 1);
    CloseList();
    // A row started below the last one shows right after it.
    UpdateStakeholderPlan();
    ctlWBS->Update();
}

void StakeholderPlanTab::cmbStakeholder_KeyUp(int key) {
    const int row = stakeholderEditor_->Row();
    // Acts only on Backspace or Delete released in a list over a plan row; a list over a spare row
    // below the plan has nothing to remove.
    if ((key != Qt::Key_Backspace && key != Qt::Key_Delete) || row == 0 || row > stakeholderPlan_->Count()) return;
    if (Platform().prompter->MessageBox("Are you sure you want to remove the selected entry?", MsgButtons::YesNo,
                                        MsgIcon::None, "Stakeholder Plan") != MsgResult::Yes)
        return;
    // The list is closed after the removal so it no longer sits over the removed row; then the
    // grid is refilled and the budget repriced.
    stakeholderPlan_->Remove(row);
    CloseList();
    UpdateStakeholderPlan();
    ctlWBS->Update();
    gridStakeholderPlan->setFocus();
}

void StakeholderPlanTab::CloseList() {
    stakeholderEditor_->Close();
    cmbStakeholder->setCurrentIndex(-1);
}

void StakeholderPlanTab::PrintDocument() { PrintGrid(CurrentPrinter(), *gridStakeholderPlan, "Stakeholder Relations Plan"); }

bool StakeholderPlanTab::eventFilter(QObject* watched, QEvent* event) {
    // Key releases reach cmbStakeholder_KeyUp and still go on to the list (false), unlike the
    // presses below, which are consumed.
    if (event->type() == QEvent::KeyRelease && watched == cmbStakeholder) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Trap(kModule, "cmbStakeholder_KeyUp", [&] { cmbStakeholder_KeyUp(key); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == gridStakeholderPlan && IsTypedKey(*key)) {
        Trap(kModule, "gridStakeholderPlan_KeyPress", [&] { gridStakeholderPlan_KeyPress(); });
        return true;
    }
    // In the list, Enter stores the choice and Escape drops it; either hands the keys back to the grid.
    if (watched == cmbStakeholder && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        Trap(kModule, "gridStakeholderPlan_LeaveCell", [&] { gridStakeholderPlan_LeaveCell(); });
        gridStakeholderPlan->setFocus();
        return true;
    }
    // Escape clears the choice before any leave-cell handler runs, so nothing is stored.
    if (watched == cmbStakeholder && key->key() == Qt::Key_Escape) {
        CloseList();
        gridStakeholderPlan->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StakeholderPlanTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gridStakeholderPlan->setGeometry(0, 0, width(), height());
}

}  // namespace qm
