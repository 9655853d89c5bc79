/*
 * Lets a TextGridWidget be filled in place through one combo box per column, each shown over its
 * cell by a FloatingCellEditor. Clicks and typed keys on the grid open the current cell's list.
 * Moving the current cell or pressing Enter stores the open choice, and releasing Backspace or
 * Delete in the key list blanks that row; both then close the grid up. One event filter watches
 * the grid and every list, running each handler inside Trap under a name built from the grid's.
 * Row 0 never opens a list.
 */
#include "interaction/ui/GridCellLists.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include "runtime/Common.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/FloatingCellEditor.h"
#include "runtime/ui/NavigationKeys.h"
#include "runtime/ui/TextGridWidget.h"

namespace qm {

GridCellLists::GridCellLists(TextGridWidget* grid, std::vector<QComboBox*> lists, const char* module, const char* gridName)
    : QObject(grid), grid_(grid), lists_(std::move(lists)), module_(module), gridName_(gridName) {
    for (QComboBox* list : lists_) {
        list->setEditable(false);
        // Index -1 means no pick; LeaveCell keeps the cell's text when a list is left at -1.
        list->setCurrentIndex(-1);
        editors_.push_back(new FloatingCellEditor(grid_, list));
        list->installEventFilter(this);
    }
    const std::string procedure = gridName_.toStdString();
    // Handler names are built once from the grid's name, as in Grid_Click and Grid_LeaveCell for a
    // grid named Grid.
    connect(grid_, &QTableWidget::cellClicked, this,
            [this, procedure] { Trap(module_, procedure + "_Click", [&] { KeyPress(); }); });
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this, procedure] { Trap(module_, procedure + "_LeaveCell", [&] { LeaveCell(); }); });
    grid_->installEventFilter(this);
}

bool GridCellLists::IsOpen(int col) const { return editors_[static_cast<size_t>(col)]->IsOpen(); }

bool GridCellLists::AnyOpen() const {
    for (const FloatingCellEditor* editor : editors_)
        if (editor->IsOpen()) return true;
    return false;
}

void GridCellLists::KeyPress() {
    const int row = grid_->CurrentRow(), col = grid_->CurrentCol();
    // Row 0 and columns past the last list never open a list.
    if (row < 1 || col < 0 || col >= static_cast<int>(lists_.size())) return;
    // A row is started in its key column.
    if (col > 0 && grid_->Text(row, 0).isEmpty()) return;
    // The callback preselects the cell's text in the list; text not among the items leaves it with
    // no pick.
    editors_[static_cast<size_t>(col)]->OpenOnCell(row, col, [&] {
        QComboBox* list = List(col);
        const int found = list->findText(grid_->Text(row, col), Qt::MatchExactly);
        if (found >= 0) list->setCurrentIndex(found);
    });
}

void GridCellLists::OpenAt(int row, int col) {
    grid_->SetCurrentCell(row, col);
    KeyPress();
}

void GridCellLists::LeaveCell() {
    // At most one list is stored per call: the loop returns after the first open editor.
    for (size_t col = 0; col < editors_.size(); ++col) {
        FloatingCellEditor* editor = editors_[col];
        if (!editor->IsOpen()) continue;
        const int row = editor->Row();
        QComboBox* list = lists_[col];
        if (list->currentIndex() >= 0) {
            grid_->SetText(row, static_cast<int>(col), list->currentText());
            // Only empty cells of the row are filled, so a changed key keeps the row's other
            // values.
            if (col == 0)
                for (int other = 1; other < static_cast<int>(lists_.size()); ++other)
                    if (grid_->Text(row, other).isEmpty()) grid_->SetText(row, other, DefaultOf(other));
        }
        editor->Close();
        list->setCurrentIndex(-1);
        // Closing the grid up after each store lets FilledRows stop at the first empty key.
        CondenseGrid(*grid_);
        return;
    }
}

void GridCellLists::RemoveRow() {
    FloatingCellEditor* keyEditor = editors_.front();
    if (!keyEditor->IsOpen()) return;
    const int row = keyEditor->Row();
    List(0)->setCurrentIndex(-1);
    for (int col = 0; col < grid_->columnCount(); ++col) grid_->SetText(row, col, "");
    keyEditor->Close();
    CondenseGrid(*grid_);
    grid_->setFocus();
}

void GridCellLists::Close() {
    for (size_t col = 0; col < editors_.size(); ++col) {
        editors_[col]->Close();
        lists_[col]->setCurrentIndex(-1);
    }
}

std::vector<std::vector<QString>> GridCellLists::FilledRows() const {
    std::vector<std::vector<QString>> rows;
    for (int row = 1; row <= grid_->rowCount() && !grid_->Text(row, 0).isEmpty(); ++row) {
        std::vector<QString> cells;
        for (int col = 0; col < grid_->columnCount(); ++col) cells.push_back(grid_->Text(row, col));
        rows.push_back(std::move(cells));
    }
    return rows;
}

void GridCellLists::Fill(const std::vector<std::vector<QString>>& rows) {
    // Open lists are dropped first so none writes over the new rows.
    Close();
    for (int row = 1; row <= grid_->rowCount(); ++row)
        for (int col = 0; col < grid_->columnCount(); ++col) {
            const auto index = static_cast<size_t>(row - 1);
            // Short rows and rows past the data give empty cells; rows beyond the grid's count are
            // ignored.
            const bool filled = index < rows.size() && static_cast<size_t>(col) < rows[index].size();
            grid_->SetText(row, col, filled ? rows[index][static_cast<size_t>(col)] : QString());
        }
}

QString GridCellLists::DefaultOf(int col) const {
    const auto index = static_cast<size_t>(col);
    // A nullopt or missing default falls back to the list's first item, or to empty text when the
    // list has none.
    if (index < defaults_.size() && defaults_[index]) return *defaults_[index];
    return List(col)->count() > 0 ? List(col)->itemText(0) : QString();
}

bool GridCellLists::eventFilter(QObject* watched, QEvent* event) {
    const std::string procedure = gridName_.toStdString();
    if (watched == grid_) {
        // Keys typed in an open list reach the grid too when the list leaves them: only the grid's own count.
        if (event->type() != QEvent::KeyPress || (AnyOpen() && QApplication::focusWidget() != grid_)) return false;
        if (!IsTypedKey(*static_cast<QKeyEvent*>(event))) return false;
        Trap(module_, procedure + "_KeyPress", [&] { KeyPress(); });
        return true;
    }
    // Events other than key presses and releases get key 0, which matches no case below.
    const int key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                        ? static_cast<QKeyEvent*>(event)->key()
                        : 0;
    const bool keyList = watched == List(0);
    if (event->type() == QEvent::KeyRelease && keyList && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        Trap(module_, List(0)->objectName().toStdString() + "_KeyUp", [&] { RemoveRow(); });
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    // The key is consumed, so the dialog never acts on Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Trap(module_, procedure + "_LeaveCell", [&] { LeaveCell(); });
        grid_->setFocus();
        return true;
    }
    // Consumed too, so Escape drops only the open list and does not reject the dialog.
    if (key == Qt::Key_Escape) {
        Close();
        grid_->setFocus();
        return true;
    }
    // Backspace and Delete do their work when released; they reach no one else.
    return key == Qt::Key_Backspace || key == Qt::Key_Delete;
}

}  // namespace qm
