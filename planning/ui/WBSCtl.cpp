/*
 * Lists the project's budget tree in a five-column grid, and lets the recognition line's plan
 * budget be typed into a box floating over its cell. Update prices the plan budgets with
 * CalculateProjectPlanBudget, then ListBudgetItems fills the rows and notes recognitionRow_. The
 * key and click handlers open the box only on that row's "Plan Budget" cell, so a listing must
 * come before any edit. The amount is checked on Enter and before its cell is left, and
 * gridBudget_LeaveCell stores it into the line. The project's Change event reprices and relists
 * the tree; ScopeChange resizes the grid through Init.
 */
#include "planning/ui/WBSCtl.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "planning/BudgetPlan.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/TitledError.h"
#include "runtime/Variant.h"
#include "runtime/ui/FloatingCellEditor.h"
#include "runtime/ui/LocaleNumbers.h"
#include "runtime/ui/NavigationKeys.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/TextGridWidget.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"

namespace qm {

namespace {

const char* const kModule = "WBSCtl";
// Column 3 of: tree, Task, Approved Budget, Plan Budget, Spent Budget.
constexpr int kPlanBudgetCol = 3;
// Empty rows below the last node.
constexpr int kSpareRows = 5;

}  // namespace

WBSCtl::WBSCtl(QWidget* parent) : QWidget(parent), gridBudget(new TextGridWidget(0, 5, this)), txtRecognition(new QLineEdit) {
    setObjectName("ctlWBS");
    gridBudget->setObjectName("gridBudget");
    txtRecognition->setObjectName("txtRecognition");
    gridBudget->SetColumnAlignment(1, Qt::AlignHCenter);
    for (int col = 2; col <= 4; ++col) gridBudget->SetColumnAlignment(col, Qt::AlignRight);
    gridBudget->SetColumns({{"Work Breakdown Structure", 4500}, {"Task", 1000}, {"Approved Budget", 1500},
                            {"Plan Budget", 1500}, {"Spent Budget", 1500}});
    // valid starts false, so a check that throws inside Trap counts as a refusal and keeps the box
    // open.
    recognitionEditor_ = new FloatingCellEditor(gridBudget, txtRecognition);
    recognitionEditor_->SetLeaveCheck([this] {
        bool valid = false;
        Trap(kModule, "txtRecognition_Validate", [&] { valid = txtRecognition_Validate(); });
        return valid;
    });
    // A click passes key code 32, within the 0 to 32 range, so the box opens on the cell's own
    // amount rather than on a typed character.
    connect(gridBudget, &QTableWidget::cellClicked, this,
            [this] { Trap(kModule, "gridBudget_Click", [&] { gridBudget_KeyPress(32, " "); }); });
    connect(gridBudget, &QTableWidget::currentCellChanged, this,
            [this] { Trap(kModule, "gridBudget_LeaveCell", [&] { gridBudget_LeaveCell(); }); });
    gridBudget->installEventFilter(this);
    txtRecognition->installEventFilter(this);
}

// Disconnecting here keeps the project's events from calling into a destroyed control.
WBSCtl::~WBSCtl() { Unbind(); }

void WBSCtl::Unbind() {
    if (!project_) return;
    project_->Events().Change.Disconnect(changeToken_);
    project_->Events().ScopeChange.Disconnect(scopeToken_);
    project_.reset();
}

// Any open box is closed without storing; frmPlanning commits the editors before it rebinds.
void WBSCtl::SetProject(std::shared_ptr<Project> project) {
    Unbind();
    recognitionEditor_->Close();
    project_ = std::move(project);
    if (project_) {
        changeToken_ = project_->Events().Change.Connect([this] { Trap(kModule, "Project_Change", [&] { Update(); }); });
        scopeToken_ = project_->Events().ScopeChange.Connect([this] { Trap(kModule, "Project_ScopeChange", [&] { Init(); }); });
    }
    Init();
}

void WBSCtl::Init() {
    gridBudget->clearContents();
    // A scenario of more than 32,767 lines overflows the 16-bit line count: its plan is priced and
    // listed all the same (the listing adds the rows it needs) before the overflow is reported.
    int nodes = 0;
    // If the count throws, nodes stays 0 and the grid gets only the spare rows; a tree of 12
    // lines, for example, gets 17 rows.
    RunEach([&] { nodes = project_ && project_->WBS() ? project_->WBS()->LineItemCount() : 0; },
            [&] {
                gridBudget->setRowCount(nodes + kSpareRows);
                Update();
            });
}

void WBSCtl::Update() {
    if (!project_ || !project_->WBS()) return;
    // A line the plans cannot price is told here and the tree listed as it stands: what asked
    // for the listing (an edit stored before a save, a session opened or a week) goes on.
    RunEach(
        [&] {
            try {
                CalculateProjectPlanBudget(*project_);
            } catch (const TitledError& unpriced) {
                HandleError(unpriced, kModule, "Update");
            }
        },
        [&] { ListBudgetItems(); });
}

void WBSCtl::ListBudgetItems() {
    // Reset first, so a tree without a recognition line leaves 0 and no box can open.
    recognitionRow_ = 0;
    if (!project_ || !project_->WBS()) return;
    const WBS_Collector& root = *project_->WBS();
    const std::vector<BudgetLine> lines = qm::ListBudgetItems(root);
    // Rows only grow here, which keeps Init's spare rows; line i goes to row i + 1.
    if (gridBudget->rowCount() < static_cast<int>(lines.size())) gridBudget->setRowCount(static_cast<int>(lines.size()));
    const WBS_DataEntry* recognition = RecognitionEntry(root);
    for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
        const BudgetLine& line = lines[static_cast<size_t>(row - 1)];
        if (line.node == recognition) recognitionRow_ = row;
        for (int col = 0; col < 5; ++col) {
            QTableWidgetItem* cell = gridBudget->Cell(row, col);
            const std::string& text = line.texts[static_cast<size_t>(col)];
            // The amounts show with the locale's decimal separator.
            cell->setText(col >= 2 ? ShownNumbers(text) : QString::fromStdString(text));
            QFont font = cell->font();
            // Collectors are bold in the tree, approved and plan columns only. Bold is set on
            // every cell, so a row that now holds a data entry loses it.
            font.setBold(line.isCollector && (col == 0 || col == 2 || col == 3));
            cell->setFont(font);
        }
    }
}

void WBSCtl::gridBudget_KeyPress(int keyCode, const QString& text) {
    const int row = gridBudget->CurrentRow();
    // Opens only on the recognition row's Plan Budget cell, and only while its entry exists and is
    // unlocked; any other cell ignores the key.
    if (gridBudget->CurrentCol() != kPlanBudgetCol || row == 0 || row != recognitionRow_) return;
    const WBS_DataEntry* entry = RecognitionEntry(*project_->WBS());
    if (!entry || entry->IsLocked()) return;
    // Control codes, space and clicks open the box on the cell's amount without its first
    // character, all selected; any other key starts the box with that character alone, cursor
    // after it.
    if (keyCode >= 0 && keyCode <= 32) {
        recognitionEditor_->OpenOnCell(row, kPlanBudgetCol, [&] {
            txtRecognition->setText(gridBudget->Text(row, kPlanBudgetCol).mid(1));
            txtRecognition->selectAll();
        });
    } else {
        txtRecognition->setText(text);
        txtRecognition->setCursorPosition(static_cast<int>(text.size()));
        recognitionEditor_->Open(row, kPlanBudgetCol);
    }
}

bool WBSCtl::txtRecognition_Validate() {
    const std::optional<double> amount = RecognitionAmount(TypedNumber(txtRecognition->text()));
    if (amount) {
        // A valid amount is shown again in the form ShownNumbers gives it before the box is left.
        txtRecognition->setText(ShownNumbers(NumberToText(*amount)));
        return true;
    }
    // A refusal keeps the text, selected, for the learner to correct.
    Platform().prompter->MessageBox(RecognitionRefusal(TypedNumber(txtRecognition->text())), MsgButtons::OK,
                                    MsgIcon::Exclamation, "Recognition");
    txtRecognition->selectAll();
    txtRecognition->setFocus();
    return false;
}

void WBSCtl::gridBudget_LeaveCell() {
    if (!recognitionEditor_->IsOpen()) return;
    const std::optional<double> amount = RecognitionAmount(TypedNumber(txtRecognition->text()));
    // Nothing is stored for a refused amount or a missing line, yet the box still closes and its
    // text is dropped.
    if (WBS_DataEntry* entry = project_ && project_->WBS() ? RecognitionEntry(*project_->WBS()) : nullptr; amount && entry)
        entry->SetPlanBudget(*amount);
    recognitionEditor_->Close();
    txtRecognition->clear();
    // Lists again without repricing, since the amount was written into the line itself.
    ListBudgetItems();
}

void WBSCtl::PrintDocument() { PrintGrid(CurrentPrinter(), *gridBudget, "Budget Plan"); }

bool WBSCtl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == gridBudget && IsTypedKey(*key)) {
        // The code of the first character decides between opening on the amount and typing over
        // it.
        Trap(kModule, "gridBudget_KeyPress", [&] { gridBudget_KeyPress(key->text().at(0).unicode(), key->text()); });
        return true;
    }
    // Enter in the box checks and stores the amount and hands the keys back to the grid.
    if (watched == txtRecognition && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        Trap(kModule, "txtRecognition_KeyPress", [&] {
            // A refused amount leaves the box open and focused; the key is consumed either way.
            if (!txtRecognition_Validate()) return;
            gridBudget_LeaveCell();
            gridBudget->setFocus();
        });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WBSCtl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    gridBudget->setGeometry(0, 0, width(), height());
}

}  // namespace qm
