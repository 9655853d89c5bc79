/*
 * Lets the user edit the project's education plan in a three-column grid, using three editors that
 * float over the cells: a course list, a worker list and a week box. A click or a typed key calls
 * gridEducationPlan_KeyPress, which opens the editor that belongs to the current cell. Moving to
 * another cell, or pressing Enter in an editor, calls gridEducationPlan_LeaveCell. That writes the
 * editor's value into the plan, closes every editor, refills the grid and has ctlWBS price the
 * budget again. Each handler runs inside Trap under the module name "frmPlanning".
 */
#include "planning/ui/EducationPlanTab.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "planning/EducationPlan.h"
#include "planning/EducationPlanEdits.h"
#include "planning/ui/WBSCtl.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/ui/FloatingCellEditor.h"
#include "runtime/ui/LocaleNumbers.h"
#include "runtime/ui/NavigationKeys.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/TextGridWidget.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

const char* const kModule = "frmPlanning";
// Column indexes in the grid. Plan lines sit from grid row 1 onward, so grid row r shows the
// plan's 1-based Item(r).
enum Column { CourseCol, WeekCol, ResourceCol };

// The list is not editable, so only its own entries can be chosen; the object name lets it be
// found by name.
QComboBox* DropDownList(const char* name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

}  // namespace

// The week box has a check before its cell can be left. The check starts as false, so if the
// trapped txtWeek_Validate call does not finish, leaving is refused and the box stays open.
EducationPlanTab::EducationPlanTab(WBSCtl* budget, QWidget* parent)
    : QWidget(parent), ctlWBS(budget), gridEducationPlan(new TextGridWidget(EducationPlanLines, 3, this)),
      cmbCourses(DropDownList("cmbCourses")), cmbEduResources(DropDownList("cmbEduResources")), txtWeek(new QLineEdit) {
    setObjectName("tabEducation");
    gridEducationPlan->setObjectName("gridEducationPlan");
    txtWeek->setObjectName("txtWeek");
    gridEducationPlan->SetColumns({{"Course", 4200}, {"Week #", 800}, {"Resource", 1600}});
    courseEditor_ = new FloatingCellEditor(gridEducationPlan, cmbCourses);
    workerEditor_ = new FloatingCellEditor(gridEducationPlan, cmbEduResources);
    weekEditor_ = new FloatingCellEditor(gridEducationPlan, txtWeek);
    weekEditor_->SetLeaveCheck([this] {
        bool valid = false;
        Trap(kModule, "txtWeek_Validate", [&] { valid = txtWeek_Validate(); });
        return valid;
    });
    // A click is passed on as a space key: code 32 is in the 0 to 32 range, so the week box opens
    // on the cell's own text rather than on a typed character.
    connect(gridEducationPlan, &QTableWidget::cellClicked, this,
            [this] { Trap(kModule, "gridEducationPlan_Click", [&] { gridEducationPlan_KeyPress(32, " "); }); });
    // Moving the current cell is what stores the value of any editor that is open.
    connect(gridEducationPlan, &QTableWidget::currentCellChanged, this,
            [this] { Trap(kModule, "gridEducationPlan_LeaveCell", [&] { gridEducationPlan_LeaveCell(); }); });
    // The filter on all four widgets lets eventFilter route their keys.
    for (QObject* watched : std::initializer_list<QObject*>{gridEducationPlan, cmbCourses, cmbEduResources, txtWeek})
        watched->installEventFilter(this);
}

// A null project gives a null plan; InitEducationPlan then shows an empty grid.
void EducationPlanTab::SetProject(std::shared_ptr<Project> project) {
    project_ = std::move(project);
    educationPlan_ = project_ ? project_->EducationPlan() : nullptr;
    InitEducationPlan();
}

// The editors close first so that none keeps a row of the plan being replaced. The course list is
// filled in Training order, so list index i is course number i + 1; FillGrid and
// gridEducationPlan_LeaveCell both rely on this.
void EducationPlanTab::InitEducationPlan() {
    CloseEditors();
    cmbCourses->clear();
    if (project_ && project_->Training())
        for (const auto& course : *project_->Training()) cmbCourses->addItem(QString::fromStdString(CourseText(*course)));
    FillGrid();
}

// Every body row is emptied first, so rows below the plan's last line stay blank.
void EducationPlanTab::FillGrid() {
    for (int row = 1; row <= gridEducationPlan->rowCount(); ++row)
        for (int col = 0; col < 3; ++col) gridEducationPlan->SetText(row, col, QString());
    if (!educationPlan_) return;
    int row = 0;
    for (const auto& line : *educationPlan_) {
        // A plan with more lines than the grid has rows shows only the first rowCount lines.
        if (++row > gridEducationPlan->rowCount()) break;
        // The course name is read back from the list at CourseNum - 1; a number outside the list
        // gives an empty cell.
        gridEducationPlan->SetText(row, CourseCol, cmbCourses->itemText(line->CourseNum() - 1));
        gridEducationPlan->SetText(row, WeekCol, QString::number(line->WeekNum()));
        gridEducationPlan->SetText(row, ResourceCol, QString::fromStdString(line->ResourceName()));
    }
    // A course or worker longer than its column widens it to show whole.
    for (int col : {CourseCol, ResourceCol}) gridEducationPlan->FitToTexts(col);
}

// Returns the name of the pool's item 1, or an empty string when there is no pool or it is empty.
// This becomes the default worker of a new course line. It expects project_ to be set.
std::string EducationPlanTab::FirstWorker() const {
    const auto& pool = project_->Resources();
    return pool && pool->Count() > 0 ? pool->Item(1)->Name() : std::string();
}

// Every key and every click opens the cell's list alike, preselected on the cell's entry; the
// week box starts from the cell, or from a typed character.
void EducationPlanTab::gridEducationPlan_KeyPress(int keyCode, const QString& text) {
    const int row = gridEducationPlan->CurrentRow(), col = gridEducationPlan->CurrentCol();
    // Row 0 holds the headings, and a column below 0 means there is no current cell.
    if (!educationPlan_ || row == 0 || col < 0) return;
    // A row gets its course first; a team line has no worker to choose.
    if (col != CourseCol && (row > educationPlan_->Count() || gridEducationPlan->Text(row, CourseCol).isEmpty())) return;
    const QString cell = gridEducationPlan->Text(row, col);
    switch (col) {
    case CourseCol:
        // findText gives -1 for text not in the list, so an empty cell opens the list with nothing
        // selected.
        courseEditor_->OpenOnCell(row, col, [&] { cmbCourses->setCurrentIndex(cmbCourses->findText(cell, Qt::MatchExactly)); });
        break;
    case WeekCol:
        // Control codes, the space and a click open the box on the cell's text with all of it
        // selected. A printable key starts the box with that character instead, with the cursor
        // after it; typing "7", for example, opens the box holding "7".
        if (keyCode >= 0 && keyCode <= 32) {
            weekEditor_->OpenOnCell(row, col, [&] {
                txtWeek->setText(cell);
                txtWeek->selectAll();
            });
        } else {
            txtWeek->setText(text);
            txtWeek->setCursorPosition(static_cast<int>(text.size()));
            weekEditor_->Open(row, col);
        }
        break;
    default:
        // A "Team" line has no worker list to open.
        if (cell == "Team") return;
        workerEditor_->OpenOnCell(row, col, [&] {
            cmbEduResources->clear();
            // The worker list is refilled from the project's resources each time it opens, so it
            // follows changes to the pool.
            for (const auto& worker : *project_->Resources()) cmbEduResources->addItem(QString::fromStdString(worker->Name()));
            cmbEduResources->setCurrentIndex(cmbEduResources->findText(cell, Qt::MatchExactly));
        });
        break;
    }
}

bool EducationPlanTab::txtWeek_Validate() {
    // The accepted week is written back into the box as the number that will be stored.
    if (const std::optional<int16_t> week = EducationWeek(TypedNumber(txtWeek->text()))) {
        txtWeek->setText(QString::number(*week));
        return true;
    }
    Platform().prompter->MessageBox("Please enter a number between 1 and 24 corresponding\r\n"
                                    "to the week number that you plan to have this training occur.",
                                    MsgButtons::OK, MsgIcon::Exclamation, "Week Number");
    txtWeek->selectAll();
    txtWeek->setFocus();
    return false;
}

// Only the first open editor is handled, checked in the order course, week, worker. If none is
// open, the method returns without refilling the grid or pricing again. A new course line gets
// EducationStartWeek of the calendar time and FirstWorker as its starting week and worker.
void EducationPlanTab::gridEducationPlan_LeaveCell() {
    if (!educationPlan_) return;
    if (courseEditor_->IsOpen()) {
        const int chosen = cmbCourses->currentIndex();
        if (chosen >= 0)
            SetLineCourse(*educationPlan_, courseEditor_->Row(), static_cast<int16_t>(chosen + 1), *project_->Training(),
                          EducationStartWeek(project_->CalendarTime()), FirstWorker());
    } else if (weekEditor_->IsOpen()) {
        const std::optional<int16_t> week = EducationWeek(TypedNumber(txtWeek->text()));
        // If the week is refused, or the row is below the last line, nothing is stored, but the
        // editors still close and the grid is refilled.
        if (week && weekEditor_->Row() <= educationPlan_->Count()) educationPlan_->Item(weekEditor_->Row())->SetWeekNum(*week);
    } else if (workerEditor_->IsOpen()) {
        if (cmbEduResources->currentIndex() >= 0 && workerEditor_->Row() <= educationPlan_->Count())
            educationPlan_->Item(workerEditor_->Row())->SetResourceName(cmbEduResources->currentText().toStdString());
    } else {
        return;
    }
    CloseEditors();
    // A line started below the last one shows right after it.
    FillGrid();
    ctlWBS->Update();
}

// Backspace or Delete in the course list removes the editor's line at once, without asking. Row 0,
// or a row below the last line, removes nothing.
void EducationPlanTab::cmbCourses_KeyUp(int key) {
    const int row = courseEditor_->Row();
    if ((key != Qt::Key_Backspace && key != Qt::Key_Delete) || row == 0 || row > educationPlan_->Count()) return;
    educationPlan_->Remove(row);
    CloseEditors();
    FillGrid();
    ctlWBS->Update();
    gridEducationPlan->setFocus();
}

// Resetting the lists to index -1 keeps a later gridEducationPlan_LeaveCell from storing a stale
// choice; its course check needs an index of 0 or more.
void EducationPlanTab::CloseEditors() {
    for (FloatingCellEditor* editor : {courseEditor_, workerEditor_, weekEditor_}) editor->Close();
    cmbCourses->setCurrentIndex(-1);
    cmbEduResources->setCurrentIndex(-1);
    txtWeek->clear();
}

void EducationPlanTab::PrintDocument() { PrintGrid(CurrentPrinter(), *gridEducationPlan, "Education Plan"); }

// Key releases in the course list go to cmbCourses_KeyUp and return false, so the list still gets
// them. Typed keys on the grid open an editor and are consumed.
bool EducationPlanTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched == cmbCourses) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Trap(kModule, "cmbCourses_KeyUp", [&] { cmbCourses_KeyUp(key); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == gridEducationPlan && IsTypedKey(*key)) {
        Trap(kModule, "gridEducationPlan_KeyPress",
             [&] { gridEducationPlan_KeyPress(key->text().at(0).unicode(), key->text()); });
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter stores the editor's value (a week once the check accepts it) and hands the keys back to
    // the grid; Escape in a list drops the choice.
    if (enter && (watched == cmbCourses || watched == cmbEduResources || watched == txtWeek)) {
        Trap(kModule, "gridEducationPlan_LeaveCell", [&] {
            // A refused week shows the message and keeps the box open; the value is not stored.
            if (watched == txtWeek && !txtWeek_Validate()) return;
            gridEducationPlan_LeaveCell();
            gridEducationPlan->setFocus();
        });
        return true;
    }
    // Escape in the week box is not handled here and goes on to the box.
    if (key->key() == Qt::Key_Escape && (watched == cmbCourses || watched == cmbEduResources)) {
        CloseEditors();
        gridEducationPlan->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The grid always fills the whole tab.
void EducationPlanTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gridEducationPlan->setGeometry(0, 0, width(), height());
}

}  // namespace qm
