#include "runtime/ui/FloatingCellEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionComboBox>

#include "runtime/ui/TextGridWidget.h"

namespace qm {

namespace {

// How far beyond the grid's top left corner an editor waits while its cell is out of view.
constexpr int kOutOfSight = 800;

}  // namespace

FloatingCellEditor::FloatingCellEditor(TextGridWidget* grid, QWidget* editor) : QObject(grid), grid_(grid), editor_(editor) {
    editor_->setParent(grid_);
    editor_->hide();
    for (QAbstractItemView* view : grid_->Views()) view->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    editor_->installEventFilter(this);
    grid_->AddLeaveCheck([this] { return !RefusesLeave(); });
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &FloatingCellEditor::Place);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FloatingCellEditor::Place);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, &FloatingCellEditor::Place);
    if (auto* list = qobject_cast<QComboBox*>(editor_))
        connect(list, &QComboBox::currentTextChanged, this, &FloatingCellEditor::UpdateListTip);
}

void FloatingCellEditor::Open(int row, int col) {
    row_ = row;
    col_ = col;
    keysToGrid_ = false;
    Place();
    editor_->setFocus();
}

void FloatingCellEditor::OpenOnCell(int row, int col, const std::function<void()>& loadCell) {
    if (!IsOpen() || row != row_ || col != col_) loadCell();
    Open(row, col);
}

void FloatingCellEditor::HandKeysToGrid() {
    keysToGrid_ = true;
    grid_->setFocus();
}

void FloatingCellEditor::Close() {
    row_ = col_ = 0;
    keysToGrid_ = false;
    // A focused widget that hides hands the focus along the tab chain, which the grid takes as
    // Tab and moves its current cell: the grid takes the focus back first.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == editor_ || editor_->isAncestorOf(focus))) grid_->setFocus();
    editor_->hide();
}

void FloatingCellEditor::Place() {
    if (!IsOpen()) return;
    QRect place = grid_->CellPlace(row_, col_);
    if (place.isEmpty()) {
        // Out of sight, still open with the focus: hidden, it would hand the focus on as Tab
        // does and leave its cell.
        editor_->move(-editor_->width() - kOutOfSight, -editor_->height() - kOutOfSight);
    } else {
        // A drop-down list keeps its own height.
        if (qobject_cast<QComboBox*>(editor_)) place.setHeight(editor_->sizeHint().height());
        editor_->setGeometry(place);
        UpdateListTip();
    }
    editor_->show();
    editor_->raise();
}

// A drop-down list as wide as its cell may be narrower than its entries: it tells the one
// shown in a tool tip (its popup opens as wide as the longest).
void FloatingCellEditor::UpdateListTip() {
    auto* list = qobject_cast<QComboBox*>(editor_);
    if (!list) return;
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QSize text(list->fontMetrics().horizontalAdvance(list->currentText()), list->fontMetrics().height());
    const int needed = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, list).width();
    list->setToolTip(needed > list->width() ? list->currentText() : QString());
}

bool FloatingCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::FocusIn) keysToGrid_ = false;
        return false;
    }
    if (watched == grid_) {
        if (event->type() == QEvent::Resize) Place();
        // A click on the grid's scroll bars gives the grid the focus: the open editor keeps it,
        // unless it has handed the keys to the grid.
        if (event->type() == QEvent::FocusIn && IsOpen() && !keysToGrid_) editor_->setFocus();
        return false;
    }
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Refused: the click is dropped, so the current cell stays.
    return press && RefusesLeave();
}

}  // namespace qm
