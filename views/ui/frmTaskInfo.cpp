/*
 * Shows one task of a project read-only in a fixed dialog with three tabs: general fields, the
 * description, and a grid of assigned workers. The constructor lays every control out in twips.
 * SetProject must come before SetTaskId, which reads the task, its skills, its predecessors and
 * the project's workers through the project pointer. SetTaskId then calls InitResourceGrid.
 * ShowTaskInfo fills the dialog inside an error trap and runs it only when filling succeeded.
 */
#include "views/ui/frmTaskInfo.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "project/Skills.h"
#include "project/Task.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Variant.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/LocaleNumbers.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"

namespace qm {

namespace {

constexpr const char* kModule = "frmTaskInfo";
// The grid starts with this many empty rows. InitResourceGrid adds rows only when more workers
// than this are listed.
constexpr int kDesignedDataRows = 10;
// Controls on a tab page sit below its tab strip, which takes the first 360 twips of the
// tabbed control.
constexpr int kTabStrip = 360;

// Every box shares the same column: left 2640, width 3495. `top` is measured from the dialog's
// tabbed control, so subtracting the strip places it on the page; a top of 600 lands at 240.
QLineEdit* ReadOnlyBox(QWidget* page, const char* name, int top) {
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setGeometry(Twips(2640, top - kTabStrip, 3495, 285));
    return box;
}

// Captions stand at left 360 with the same shift as the boxes. The width can be widened for a
// longer caption, as the staffing one is.
QLabel* Caption(QWidget* page, const char* name, const QString& text, int top, int width = 1335) {
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    label->setGeometry(Twips(360, top - kTabStrip, width, 255));
    return label;
}

// Unlike the other helpers, `place` is already in page coordinates, so callers subtract the strip
// themselves.
QPlainTextEdit* ReadOnlyText(QWidget* page, const char* name, QRect place) {
    auto* box = new QPlainTextEdit(page);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setGeometry(place);
    return box;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A staffing figure with the system's decimal separator.
QString StaffingText(double staffing) { return ShownNumbers(NumberToText(staffing)); }

}  // namespace

// The dialog is fixed at 6705 by 4770 twips. The tabbed control is inset 120 twips, and the
// buttons sit below it.
frmTaskInfo::frmTaskInfo(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "frmTaskInfo", tr("Task Information"), TwipsSize(6705, 4770));
    tabTaskInfo = new QTabWidget(this);
    tabTaskInfo->setObjectName("tabTaskInfo");
    tabTaskInfo->setGeometry(Twips(120, 120, 6495, 4095));

    auto* general = new QWidget;
    Caption(general, "lblTaskId", tr("Id:"), 600);
    txtTaskId = ReadOnlyBox(general, "txtTaskId", 600);
    Caption(general, "lblName", tr("Name:"), 960);
    txtName = ReadOnlyBox(general, "txtName", 960);
    Caption(general, "lblDuration", tr("Duration:"), 1320);
    txtDuration = ReadOnlyBox(general, "txtDuration", 1320);
    Caption(general, "lblPredecessors", tr("Predecessors:"), 1680);
    txtPredecessors = ReadOnlyBox(general, "txtPredecessors", 1680);
    Caption(general, "lblSkills", tr("Skills required:"), 2040);
    // The skills box is 1485 twips tall, reaching 3525 on the form, so it ends just above the
    // staffing row at 3600.
    txtSkills = ReadOnlyText(general, "txtSkills", Twips(2640, 2040 - kTabStrip, 3495, 1485));
    Caption(general, "lblStaffing", tr("Recommended staffing:"), 3600, 2220);
    txtStaffing = ReadOnlyBox(general, "txtStaffing", 3600);
    tabTaskInfo->addTab(general, tr("General"));

    auto* description = new QWidget;
    txtDescription = ReadOnlyText(description, "txtDescription", Twips(120, 120, 6255, 3495));
    txtDescription->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tabTaskInfo->addTab(description, tr("Description"));

    auto* resources = new QWidget;
    gridResources = new QTableWidget(kDesignedDataRows, 2, resources);
    gridResources->setObjectName("gridResources");
    gridResources->setGeometry(Twips(120, 120, 6255, 3255));
    gridResources->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridResources->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab and Shift+Tab leave the grid along the window's tab order; arrows move between cells.
    gridResources->setTabKeyNavigation(false);
    gridResources->setHorizontalHeaderLabels({tr("Resource Name"), tr("Allocation")});
    QFont bold = gridResources->horizontalHeader()->font();
    bold.setBold(true);
    gridResources->horizontalHeader()->setFont(bold);
    gridResources->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The fixed first column stays empty.
    gridResources->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Twips become pixels at 15 to one, with integer division: 500 gives 33, 4200 gives 280 and
    // 1150 gives 76.
    gridResources->verticalHeader()->setFixedWidth(500 / 15);
    // Giving each row an empty header item makes the fixed first column show no row numbers.
    for (int row = 0; row < kDesignedDataRows; ++row) gridResources->setVerticalHeaderItem(row, new QTableWidgetItem);
    gridResources->setColumnWidth(0, 4200 / 15);
    gridResources->setColumnWidth(1, 1150 / 15);
    tabTaskInfo->addTab(resources, tr("Resources"));

    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(4080, 4320, 1215, 375));
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(5400, 4320, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses OK.
    ok->setDefault(true);
}

// Appends " : id" to the current title. The task is dereferenced without a check, so the id must
// name a task of the project.
void frmTaskInfo::SetTaskId(const std::string& id) {
    taskId_ = id;
    setWindowTitle(windowTitle() + " : " + Text(id));
    const Task& task = *project_->Item(id);
    txtTaskId->setText(Text(id));
    txtName->setText(Text(task.Name()));
    txtDuration->setText(Text(NumberToText(task.Duration()) + " days"));

    QString skills;
    // A task that needs skills in a project without a catalogue raises, and the dialog is not
    // shown. A task with no skills leaves the box empty.
    if (!project_->Skills() && task.Skills()->Count() > 0)
        Raise(ErrorNumber::ObjectNotSet, kModule, "The project has no skill catalogue to name the task's skills.");
    // Each skill gets one line, its name followed by the staffing in brackets after two spaces,
    // for example "Design  (1.5)".
    for (const auto& requirement : *task.Skills())
        skills += Text(project_->Skills()->Item(requirement->SkillId())->Name()) + "  (" +
                  StaffingText(requirement->PlannedStaffing()) + ")\n";
    txtSkills->setPlainText(skills);
    txtStaffing->setText(StaffingText(task.PlannedStaffing()));
    txtDescription->setPlainText(Text(task.Description()));

    std::string predecessors;
    // Predecessor ids are joined with ", ", as in "3, 7". With none, the box reads "None".
    for (const auto& predecessor : project_->GetPredecessorTasks(id)) {
        if (!predecessors.empty()) predecessors += ", ";
        predecessors += predecessor->Id();
    }
    txtPredecessors->setText(Text(predecessors.empty() ? "None" : predecessors));
    InitResourceGrid();
}

// clearContents drops the cell items but keeps every row and its empty header, so the grid never
// has fewer rows than before.
void frmTaskInfo::InitResourceGrid() {
    gridResources->clearContents();
    int row = 0;
    // Without a resource list the grid is left cleared.
    if (!project_->Resources()) return;
    for (const auto& worker : *project_->Resources()) {
        // Only workers on the project and assigned to this task are listed, each at "100%".
        if (!worker->IsOnProject() || !worker->IsAssignedToTask(taskId_)) continue;
        // Once the rows run out, a row is added with its own empty header, so it looks like the
        // designed rows.
        if (row == gridResources->rowCount()) {
            gridResources->insertRow(row);
            gridResources->setVerticalHeaderItem(row, new QTableWidgetItem);
        }
        gridResources->setItem(row, 0, new QTableWidgetItem(Text(worker->Name())));
        gridResources->setItem(row, 1, new QTableWidgetItem("100%"));
        ++row;
    }
}

void ShowTaskInfo(QWidget* owner, Project& project, const std::string& taskId) {
    frmTaskInfo dialog(owner);
    // Anything raised while filling is sent to the central handler, which keeps a half-filled
    // dialog from opening.
    bool filled = Trap(kModule, "TaskId", [&] {
        dialog.SetProject(&project);
        dialog.SetTaskId(taskId);
    });
    if (filled) dialog.exec();
}

}  // namespace qm
