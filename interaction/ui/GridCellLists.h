#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class QComboBox;

namespace qm {

class FloatingCellEditor;
class TextGridWidget;

// The drop-down lists that fill a small table in place, one per column, floating over the
// current cell while the learner picks a value. Rows start in the key column (column 0): a row
// whose key cell is empty is empty, and the filled rows are kept together at the top.
//
// A click or any key typed in the grid opens the cell's list on the cell's value; a column
// other than the key opens only on a row that has a key. Leaving the cell writes the chosen
// text into it; a new key fills the row's other empty cells with their defaults. Leaving a list
// without a choice keeps the cell. Backspace or Delete in the key list removes the row; Enter
// stores the choice and Escape drops it, both handing the keys back to the grid.
class GridCellLists : public QObject {
    Q_OBJECT
public:
    // One list per column of the grid, named by the window. `module` and `gridName` name the
    // handlers for the error handler.
    GridCellLists(TextGridWidget* grid, std::vector<QComboBox*> lists, const char* module, const char* gridName);

    // Per column after the key, the text a new row's empty cell receives; a column without one
    // receives its list's first item.
    void SetDefaults(std::vector<std::optional<QString>> defaults) { defaults_ = std::move(defaults); }

    QComboBox* List(int col) const { return lists_[static_cast<size_t>(col)]; }
    TextGridWidget* Grid() const { return grid_; }
    bool IsOpen(int col) const;
    bool AnyOpen() const;

    // Opens the list of the current cell on the cell's value.
    void KeyPress();
    // Makes (row, col) the current cell, storing any open list, and opens its list.
    void OpenAt(int row, int col);
    // Stores the open list's choice into its cell and closes the grid up.
    void LeaveCell();
    // Empties the key list's row and closes the grid up.
    void RemoveRow();
    // Closes the open list without storing it.
    void Close();

    // The texts of the filled rows, from row 1 down to the first empty key cell.
    std::vector<std::vector<QString>> FilledRows() const;
    // Writes the rows from row 1 on and empties the rest.
    void Fill(const std::vector<std::vector<QString>>& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString DefaultOf(int col) const;

    TextGridWidget* grid_;
    std::vector<QComboBox*> lists_;
    std::vector<FloatingCellEditor*> editors_;
    std::vector<std::optional<QString>> defaults_;
    const char* module_;
    QString gridName_;
};

}  // namespace qm
