#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace qm {

class TextGridWidget;

// The editor that floats over a grid cell while the learner edits it: a text box or a drop-down
// list, moved over the cell, shown and given the focus. It follows its cell when the grid
// scrolls or its columns change width; while the cell is scrolled out of view it waits out of
// sight, open, with its text and the focus.
class FloatingCellEditor : public QObject {
    Q_OBJECT
public:
    // Takes the editor over: it becomes a hidden child of the grid.
    FloatingCellEditor(TextGridWidget* grid, QWidget* editor);

    // Over the body cell (row from 1), shown, with the focus.
    void Open(int row, int col);
    // Opens over the body cell on the cell's value, which `loadCell` puts into the editor. When the
    // editor already stands open over that cell, it opens on what it holds instead: typed or
    // chosen and not yet stored, that is newer than the cell's text, and a key or click that
    // reaches the cell never throws it away.
    void OpenOnCell(int row, int col, const std::function<void()>& loadCell);
    void Close();
    // Gives the grid the focus, and with it the keys, while the editor stays open over its cell
    // with what it holds; the editor takes the focus back when it opens again.
    void HandKeysToGrid();
    bool IsOpen() const { return row_ != 0; }
    // The cell being edited; row 0 while closed.
    int Row() const { return row_; }
    int Col() const { return col_; }
    QWidget* Editor() const { return editor_; }

    // Over its cell, or out of sight while the cell is out of view.
    void Place();
    // Asked before a click or a key (Tab, Shift+Tab, an arrow) moves the grid's current cell
    // while the editor is open: false keeps the cell (and the editor) where they are.
    void SetLeaveCheck(std::function<bool()> check) { leaveCheck_ = std::move(check); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateListTip();
    bool RefusesLeave() const { return IsOpen() && leaveCheck_ && !leaveCheck_(); }

    TextGridWidget* grid_;
    QWidget* editor_;
    std::function<bool()> leaveCheck_;
    bool keysToGrid_ = false;
    int row_ = 0;
    int col_ = 0;
};

}  // namespace qm
