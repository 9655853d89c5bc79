#include "shell/ui/frmStaffing.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include "planning/ui/frmResourcePlan.h"
#include "project/Task.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/Variant.h"
#include "runtime/ui/ComposedCharacters.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"
#include "runtime/ui/FloatingCellEditor.h"
#include "runtime/ui/NavigationKeys.h"
#include "runtime/ui/TextGridWidget.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

constexpr int kDesignedRows = 30;
const char* const kModule = "frmStaffing";

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Lays out a grid of the designed rows with these headings and widths (twips).
template <typename Grid>
Grid* MakeGrid(QWidget* parent, const char* name, const std::vector<std::pair<const char*, int>>& columns) {
    auto* grid = new Grid(kDesignedRows, static_cast<int>(columns.size()), parent);
    grid->setObjectName(name);
    // The two tabs' grids look alike, whichever class holds the cells: rows as high as the
    // style makes them, a long title wrapped in its cell, the current column's heading marked.
    grid->setWordWrap(true);
    grid->verticalHeader()->setDefaultSectionSize(
        grid->style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, grid->verticalHeader()));
    grid->horizontalHeader()->setHighlightSections(true);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // On its tab page, below the tab bar.
    grid->setGeometry(Twips(120, 240, 7935, 4095));
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TakeComposedCharacters(*grid);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab leave the grid along the window's tab order; arrows move between cells.
    grid->setTabKeyNavigation(false);
    grid->horizontalHeader()->setSectionsClickable(true);
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        auto* heading = new QTableWidgetItem(QObject::tr(columns[static_cast<size_t>(col)].first));
        heading->setTextAlignment(Qt::AlignCenter);
        grid->setHorizontalHeaderItem(col, heading);
        grid->setColumnWidth(col, columns[static_cast<size_t>(col)].second / 15);
    }
    FitHeadings(*grid);
    return grid;
}

void SetCell(QTableWidget* grid, int row, int col, const QString& text) {
    QTableWidgetItem* cell = grid->item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row - 1, col, cell);
    }
    cell->setText(text);
    // The columns keep their designed widths: a text too long for its column (a long job title)
    // reads whole in the cell's tool tip.
    const bool whole = grid->sizeHintForIndex(grid->model()->index(row - 1, col)).width() <= grid->columnWidth(col);
    cell->setToolTip(whole ? QString() : text);
}

QString CellText(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* cell = grid->item(row - 1, col);
    return cell ? cell->text() : QString();
}

bool IsOnProjectStatus(int32_t status) { return status >= Worker::OnProject && status <= 9; }

std::string StatusText(int32_t status, bool onProject) {
    switch (status) {
    case 2:
    case 4: return "Arrives in 2 weeks";
    case 5: return "Arrives in 1 week";
    case 6: return "On project";
    case 8: return "Leaves in 2 weeks";
    case 9: return "Leaves in 1 week";
    case 10: return "On vacation";
    case 1: return onProject ? "Released" : "";
    default: return "";
    }
}

}  // namespace

frmStaffing::frmStaffing(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "frmStaffing", tr("Staffing"), TwipsSize(8640, 5865));
    CentreOnScreen(*this);

    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(6000, 5400, 1215, 375));
    ok->setAutoDefault(false);
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(7320, 5400, 1215, 375));
    cancel->setAutoDefault(false);
    tabRsrcPlanning = new QTabWidget(this);
    tabRsrcPlanning->setObjectName("tabRsrcPlanning");
    tabRsrcPlanning->setGeometry(Twips(120, 120, 8415, 5175));
    auto* staffPage = new QWidget;
    auto* assignmentPage = new QWidget;
    tabRsrcPlanning->addTab(staffPage, tr("Project Staffing"));
    tabRsrcPlanning->addTab(assignmentPage, tr("Task Assignments"));
    gridAssignments = MakeGrid<TextGridWidget>(assignmentPage, "gridAssignments",
                                               {{"Resource", 1800}, {"Title", 1800}, {"Priority 1", 990},
                                                {"Priority 2", 990}, {"Priority 3", 990}, {"Overtime", 990}});
    txtCell = new QLineEdit;
    txtCell->setObjectName("txtCell");
    cellEditor_ = new FloatingCellEditor(gridAssignments, txtCell);
    gridStaff = MakeGrid<QTableWidget>(staffPage, "gridStaff",
                                       {{"Requested", 950}, {"Resource", 1900}, {"Title", 2300}, {"Status", 2400}});
    auto* plan = PictureButton(this, "btnResourcePlan", QStyle::SP_FileDialogDetailedView, tr("View resource plan"),
                               Twips(360, 5350, 680, 455));
    plan->setAutoDefault(false);
    // The controls are made in their tab order: OK, Cancel, the tabs, the assignment grid with its
    // cell editor, the staff grid, the resource plan button. Reordering the grids with setTabOrder
    // would close them into a ring of their own with their scroll bars that Tab never leaves.

    // The two fixed columns of the assignments look like data cells.
    for (int row = 1; row <= kDesignedRows; ++row)
        for (int col = 0; col < 2; ++col) {
            SetCell(gridAssignments, row, col, "");
            gridAssignments->item(row - 1, col)->setBackground(Qt::white);
        }

    // Every handler that reaches the model runs under the central error handler.
    connect(ok, &QPushButton::clicked, this, [this] { Trap(kModule, "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(plan, &QPushButton::clicked, this, [this] {
        Trap(kModule, "btnResourcePlan_Click", [&] {
            if (project_) ShowResourcePlan(this, *project_);
        });
    });
    connect(gridStaff, &QTableWidget::cellClicked, this,
            [this] { Trap(kModule, "gridStaff_Click", [&] { gridStaff_KeyPress(); }); });
    connect(gridStaff->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { SortStaff(col); });
    connect(gridAssignments, &QTableWidget::cellClicked, this, [this] { gridAssignments_KeyPress(32, " "); });
    connect(gridAssignments, &QTableWidget::currentCellChanged, this,
            [this] { Trap(kModule, "gridAssignments_LeaveCell", [&] { gridAssignments_LeaveCell(); }); });
    connect(tabRsrcPlanning, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1) tabRsrcPlanning_GotFocus();
    });
    gridStaff->installEventFilter(this);
    gridAssignments->installEventFilter(this);
    txtCell->installEventFilter(this);
}

void frmStaffing::SetProject(std::shared_ptr<Project> project) {
    // A session whose scenario failed to load has no worker pool to staff from.
    if (!project || !project->Resources())
        Raise(ErrorNumber::ObjectNotSet, "frmStaffing.SetProject",
              "No scenario is loaded, so there is no worker pool to staff the project from.");
    project_ = std::move(project);
    resources_ = project_->Resources();
    setWindowTitle(windowTitle() + " : Week " + QString::number(ToInt16(project_->CalendarTime() / 5.0 + 1)));
    entries_.assign(1, WorkerInfo{});
    for (const auto& worker : *resources_) {
        if (worker->Status() == Worker::Gone) continue;
        WorkerInfo entry{worker->Name(), worker->Title(), worker->Status(), {}, worker->HoursOvertime()};
        for (int16_t slot = 1; slot <= 3; ++slot) entry.TaskAssignment[static_cast<size_t>(slot)] = worker->TaskAssignment(slot);
        entries_.push_back(std::move(entry));
    }
    filled_.assign(entries_.begin() + 1, entries_.end());
    gridStaff->setRowCount(ListedCount());
    gridAssignments->setRowCount(ListedCount());
    RefreshStaffGrid();
    RefreshAssignmentGrid();
}

int frmStaffing::GetWorkerInfoIndex(const std::string& name) const {
    for (int i = 1; i <= ListedCount(); ++i)
        if (entries_[static_cast<size_t>(i)].Name == name) return i;
    return 0;
}

void frmStaffing::SwapWorkerInfo(int i, int j) { std::swap(entries_[static_cast<size_t>(i)], entries_[static_cast<size_t>(j)]); }

// A second click on a column sorted ascending sorts it descending; the working list follows.
void frmStaffing::SortStaff(int column) {
    int& direction = sortDirections_[static_cast<size_t>(column)];
    gridStaff->sortItems(column, direction == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    direction = direction == 1 ? 2 : 1;
    for (int i = 1; i <= ListedCount(); ++i) {
        const int j = GetWorkerInfoIndex(CellText(gridStaff, i, 1).toStdString());
        if (j != 0 && j != i) SwapWorkerInfo(i, j);
    }
}

void frmStaffing::CancelWorker(int i) {
    WorkerInfo& entry = entries_[static_cast<size_t>(i)];
    for (int slot = 1; slot <= 3; ++slot) entry.TaskAssignment[static_cast<size_t>(slot)].clear();
    entry.HoursOvertime = 0;
    entry.Status = Worker::InPool;
}

void frmStaffing::RefreshStaffGrid() {
    for (int i = 1; i <= ListedCount(); ++i) {
        const WorkerInfo& entry = entries_[static_cast<size_t>(i)];
        const Worker& w = *resources_->Item(entry.Name);
        const bool marked = (w.IsOnProject() && entry.Status != Worker::InPool) || entry.Status == 2 ||
                            entry.Status == 4 || entry.Status == 5 || entry.Status == 10;
        SetCell(gridStaff, i, 0, marked ? "" : " ");
        QTableWidgetItem* check = gridStaff->item(i - 1, 0);
        check->setData(Qt::CheckStateRole, marked ? Qt::Checked : Qt::Unchecked);
        check->setTextAlignment(Qt::AlignCenter);
        SetCell(gridStaff, i, 1, ToQt(w.Name()));
        SetCell(gridStaff, i, 2, ToQt(w.Title()));
        SetCell(gridStaff, i, 3, ToQt(StatusText(entry.Status, w.IsOnProject())));
    }
}

void frmStaffing::RefreshAssignmentGrid() {
    for (int row = 1; row <= gridAssignments->rowCount(); ++row)
        for (int col = 0; col < gridAssignments->columnCount(); ++col) SetCell(gridAssignments, row, col, "");
    int row = 0;
    for (int i = 1; i <= ListedCount(); ++i) {
        const WorkerInfo& entry = entries_[static_cast<size_t>(i)];
        if (!IsOnProjectStatus(entry.Status)) continue;
        ++row;
        SetCell(gridAssignments, row, 0, ToQt(entry.Name));
        SetCell(gridAssignments, row, 1, ToQt(entry.Title));
        for (int slot = 1; slot <= 3; ++slot) SetCell(gridAssignments, row, slot + 1, ToQt(entry.TaskAssignment[static_cast<size_t>(slot)]));
        SetCell(gridAssignments, row, 5, QString::number(entry.HoursOvertime));
    }
}

// A click or a key on a row requests, releases, cancels a request or undoes a release.
void frmStaffing::gridStaff_KeyPress() {
    const int r = gridStaff->currentRow() + 1;
    if (r < 1 || r > ListedCount()) return;
    // An assignment being typed belongs to the worker of its row: it is stored before the
    // assignment rows are listed again, when another worker's row may take its place.
    gridAssignments_LeaveCell();
    WorkerInfo& entry = entries_[static_cast<size_t>(r)];
    const Worker& w = *resources_->Item(entry.Name);
    Prompter& prompter = *Platform().prompter;
    const std::string name = w.Name();
    if (w.IsOnProject() || entry.Status == 10) {
        if (entry.Status == Worker::InPool) {
            entry.Status = w.Status();
        } else if (prompter.MessageBox("Are you sure you want to remove " + name + " from the project?",
                                       MsgButtons::OKCancel, MsgIcon::Question, "Release Project Member") == MsgResult::OK) {
            CancelWorker(r);
        }
    } else if (entry.Status == 2 || entry.Status == 5 || entry.Status == 4) {
        if (prompter.MessageBox("Are you sure you want to cancel your staffing request for " + name + "?",
                                MsgButtons::OKCancel, MsgIcon::Question, "Release Project Member") == MsgResult::OK)
            CancelWorker(r);
    } else if (prompter.MessageBox(name + " can arrive in 2 weeks.\r\n\r\nDo you want to add " + name + " to the project?",
                                   MsgButtons::OKCancel, MsgIcon::Question, "Request Project Member") == MsgResult::OK) {
        entry.Status = 2;
    }
    RefreshStaffGrid();
    RefreshAssignmentGrid();
}

// A control key or a click opens the editor on the cell's text, wholly selected; a character
// opens it on that character alone.
void frmStaffing::gridAssignments_KeyPress(int keyCode, const QString& text) {
    const int row = gridAssignments->CurrentRow(), col = gridAssignments->CurrentCol();
    if (row < 1 || col < 2 || CellText(gridAssignments, row, 0).isEmpty()) return;
    if (keyCode >= 0 && keyCode <= 32) {
        cellEditor_->OpenOnCell(row, col, [&] {
            txtCell->setText(CellText(gridAssignments, row, col));
            txtCell->selectAll();
        });
    } else {
        txtCell->setText(text);
        txtCell->setCursorPosition(static_cast<int>(text.size()));
        cellEditor_->Open(row, col);
    }
}

void frmStaffing::gridAssignments_LeaveCell() {
    if (!cellEditor_->IsOpen()) return;
    const QString text = txtCell->text();
    const int row = cellEditor_->Row(), col = cellEditor_->Col();
    SetCell(gridAssignments, row, col, text);
    const std::string name = CellText(gridAssignments, row, 0).toStdString();
    if (!name.empty()) {
        WorkerInfo& entry = entries_[static_cast<size_t>(GetWorkerInfoIndex(name))];
        Prompter& prompter = *Platform().prompter;
        if (col == 5) {
            const double hours = LeadingNumber(text.toStdString());
            if (hours >= 0 && hours <= 20) {
                entry.HoursOvertime = ToInt16(hours);
                SetCell(gridAssignments, row, col, QString::number(entry.HoursOvertime));
            } else {
                prompter.MessageBox("The overtime hours value must be between 0 and 20.", MsgButtons::OK,
                                    MsgIcon::Exclamation, "Invalid Overtime Value");
                SetCell(gridAssignments, row, col, "0");
            }
        } else {
            // One existing id, as the task holds it: a list such as "12, 14" names no task.
            const std::string typed = text.toStdString();
            const std::shared_ptr<Task> task = typed.empty() ? nullptr : project_->Network().Find(typed);
            if (typed.empty() || task) {
                const std::string id = task ? task->Id() : std::string();
                entry.TaskAssignment[static_cast<size_t>(col - 1)] = id;
                SetCell(gridAssignments, row, col, QString::fromStdString(id));
            } else {
                prompter.MessageBox("The task id entered does not correspond to any of the tasks within the project.\r\n\r\n"
                                    "Please enter a valid task id.",
                                    MsgButtons::OK, MsgIcon::Exclamation, "Unknown Task Id");
                SetCell(gridAssignments, row, col, "");
            }
        }
    }
    cellEditor_->Close();
    txtCell->clear();
}

bool frmStaffing::EditKeyCode(int key) {
    auto move = [this](int rowStep, int colStep) {
        gridAssignments->setFocus();
        QApplication::processEvents();
        const int row = gridAssignments->currentRow() + rowStep, col = gridAssignments->currentColumn() + colStep;
        if (row >= 0 && row < gridAssignments->rowCount() && col >= 2 && col < gridAssignments->columnCount())
            gridAssignments->setCurrentCell(row, col);
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: cellEditor_->HandKeysToGrid(); return true;
    case Qt::Key_Escape:
        cellEditor_->Close();
        txtCell->clear();
        return true;
    case Qt::Key_Left: move(0, -1); return true;
    case Qt::Key_Up: move(-1, 0); return true;
    case Qt::Key_Right:
    case Qt::Key_Tab: move(0, 1); return true;
    case Qt::Key_Down: move(1, 0); return true;
    default: return false;
    }
}

void frmStaffing::tabRsrcPlanning_GotFocus() {
    if (!cellEditor_->IsOpen()) {
        gridAssignments->setCurrentCell(0, 2);
        gridAssignments_KeyPress(32, " ");
    } else {
        txtCell->setFocus();
    }
}

bool frmStaffing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtCell) return EditKeyCode(key->key());
    if (watched == gridStaff && IsTypedKey(*key)) {
        // With the mouse resting on the headings a key acts as a click there: it sorts the column
        // under the mouse, and none past the last heading.
        QHeaderView* headings = gridStaff->horizontalHeader();
        if (headings->underMouse()) {
            const int column = headings->logicalIndexAt(headings->viewport()->mapFromGlobal(QCursor::pos()));
            if (column >= 0) SortStaff(column);
        } else {
            Trap(kModule, "gridStaff_KeyPress", [&] { gridStaff_KeyPress(); });
        }
        return true;
    }
    if (watched == gridAssignments && IsTypedKey(*key)) {
        // After Enter the editor stays open over the current cell: Escape there drops what it
        // holds, as in the editor itself, while any other key opens it again on it.
        if (key->key() == Qt::Key_Escape && cellEditor_->IsOpen()) return EditKeyCode(Qt::Key_Escape);
        gridAssignments_KeyPress(key->text().at(0).unicode(), key->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmStaffing::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

// Only what the learner changed in this window is written: a status, a task slot or the overtime
// left as it was filled keeps whatever the worker holds by now, so that an OK never puts back
// what another window stored meanwhile.
void frmStaffing::OKButton_Click() {
    gridAssignments_LeaveCell();
    // Every listed worker is found before any is changed: a failed look-up changes nobody.
    std::vector<std::shared_ptr<Worker>> workers;
    for (int i = 1; i <= ListedCount(); ++i) workers.push_back(resources_->Item(entries_[static_cast<size_t>(i)].Name));
    for (int i = 1; i <= ListedCount(); ++i) {
        const WorkerInfo& entry = entries_[static_cast<size_t>(i)];
        const WorkerInfo& filled = *std::find_if(filled_.begin(), filled_.end(),
                                                 [&](const WorkerInfo& info) { return info.Name == entry.Name; });
        Worker& w = *workers[static_cast<size_t>(i - 1)];
        if (entry.Status != filled.Status) w.SetStatus(entry.Status);
        for (int16_t slot = 1; slot <= 3; ++slot) {
            const auto s = static_cast<size_t>(slot);
            if (entry.TaskAssignment[s] != filled.TaskAssignment[s]) w.SetTaskAssignment(slot, entry.TaskAssignment[s]);
        }
        if (entry.HoursOvertime != filled.HoursOvertime) w.SetHoursOvertime(entry.HoursOvertime);
    }
    accept();
}

}  // namespace qm
