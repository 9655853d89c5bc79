#include "runtime/ui/TextGridWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <QScrollBar>
#include <QTableView>

#include "runtime/ui/ComposedCharacters.h"

namespace qm {

TextGridWidget::TextGridWidget(int bodyRows, int columns, QWidget* parent)
    : QTableWidget(bodyRows, columns, parent), alignments_(static_cast<size_t>(columns), Qt::AlignLeft | Qt::AlignVCenter),
      designedWidths_(static_cast<size_t>(columns), 0) {
    verticalHeader()->hide();
    // Rows as high as a line of text with a little room, as a grid's rows are.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    TakeComposedCharacters(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A heading selects nothing: only cells are current.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    for (int col = 0; col < columns; ++col) setHorizontalHeaderItem(col, new QTableWidgetItem);
    // Columns of a fixed width may be narrower than their texts: their cells tell the rest in a tool tip.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
        for (int row = 1; row <= rowCount(); ++row)
            if (item(row - 1, col)) UpdateTip(row, col);
    });
}

void TextGridWidget::SetColumns(const std::vector<std::pair<QString, int>>& columns) {
    for (int col = 0; col < static_cast<int>(columns.size()) && col < columnCount(); ++col) {
        const auto& [heading, twips] = columns[static_cast<size_t>(col)];
        horizontalHeaderItem(col)->setText(heading);
        horizontalHeaderItem(col)->setTextAlignment(Qt::AlignCenter);
        // Wide enough for its heading in the window system's font.
        designedWidths_[static_cast<size_t>(col)] = std::max(twips / 15, horizontalHeader()->sectionSizeHint(col));
        setColumnWidth(col, designedWidths_[static_cast<size_t>(col)]);
    }
}

void TextGridWidget::SetColumnAlignment(int col, Qt::Alignment alignment) {
    alignments_[static_cast<size_t>(col)] = alignment | Qt::AlignVCenter;
}

bool TextGridWidget::ShowsWhole(int row, int col) const {
    return wordWrap() || sizeHintForIndex(model()->index(row - 1, col)).width() <= columnWidth(col);
}

void TextGridWidget::UpdateTip(int row, int col) {
    QTableWidgetItem* cell = item(row - 1, col);
    cell->setToolTip(ShowsWhole(row, col) ? QString() : cell->text());
}

void TextGridWidget::FitToTexts(int col) {
    setColumnWidth(col, std::max(designedWidths_[static_cast<size_t>(col)], sizeHintForColumn(col)));
}

void TextGridWidget::SetFrozenColumns(int count) {
    frozenCount_ = count;
    frozen_ = new QTableView(this);
    frozen_->setObjectName("frozenColumns");
    frozen_->setModel(model());
    frozen_->setSelectionModel(selectionModel());
    // The body keeps the focus; the frozen columns only show and take clicks.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setSelectionMode(QAbstractItemView::SingleSelection);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->setWordWrap(false);
    frozen_->horizontalHeader()->setSectionsClickable(false);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setStyleSheet("QTableView { border-right: 1px solid palette(mid); }");
    viewport()->stackUnder(frozen_);
    for (int col = 0; col < columnCount(); ++col) {
        frozen_->setColumnHidden(col, col >= count);
        if (col < count) frozen_->setColumnWidth(col, columnWidth(col));
    }
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (col >= frozenCount_) return;
        frozen_->setColumnWidth(col, size);
        PlaceFrozenView();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, frozen_,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(frozen_, &QTableView::clicked, this, [this](const QModelIndex& index) { emit cellClicked(index.row(), index.column()); });
    PlaceFrozenView();
    frozen_->show();
}

int TextGridWidget::FrozenWidth() const {
    int width = 0;
    for (int col = 0; col < frozenCount_; ++col) width += columnWidth(col);
    return width;
}

void TextGridWidget::PlaceFrozenView() {
    if (!frozen_) return;
    frozen_->setGeometry(frameWidth(), frameWidth(), FrozenWidth(), viewport()->height() + horizontalHeader()->height());
}

void TextGridWidget::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlaceFrozenView();
}

// A key that would leave a cell whose editor refuses to be left keeps the cell. Moving left onto
// a column hidden under the frozen ones scrolls it out from under them.
QModelIndex TextGridWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableWidget::moveCursor(cursorAction, modifiers);
    if (current != currentIndex() && !MayLeaveCurrentCell()) return currentIndex();
    if (frozen_ && cursorAction == MoveLeft && current.column() >= frozenCount_ &&
        visualRect(current).left() < FrozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() - FrozenWidth());
    return current;
}

// Tab and Shift+Tab reach here. From the grid itself they hand the focus on along the window's
// tab order, as from any other control. From an editor over a cell they move the current cell,
// unless the editor refuses to be left: then the cell and the focus stay where they are.
bool TextGridWidget::focusNextPrevChild(bool next) {
    if (QApplication::focusWidget() == this) return QWidget::focusNextPrevChild(next);
    if (!MayLeaveCurrentCell()) return true;
    return QTableWidget::focusNextPrevChild(next);
}

bool TextGridWidget::MayLeaveCurrentCell() const {
    return std::all_of(leaveChecks_.begin(), leaveChecks_.end(), [](const auto& check) { return check(); });
}

// A frozen column never scrolls sideways into view: only its row is brought into view.
void TextGridWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!frozen_ || index.column() >= frozenCount_) {
        QTableWidget::scrollTo(index, hint);
        return;
    }
    const int sideways = horizontalScrollBar()->value();
    QTableWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

QString TextGridWidget::Text(int row, int col) const {
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void TextGridWidget::SetText(int row, int col, const QString& text) {
    if (row == 0) horizontalHeaderItem(col)->setText(text);
    else {
        Cell(row, col)->setText(text);
        UpdateTip(row, col);
    }
}

QTableWidgetItem* TextGridWidget::Cell(int row, int col) {
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setTextAlignment(alignments_[static_cast<size_t>(col)]);
        setItem(row - 1, col, cell);
    }
    return cell;
}

QRect TextGridWidget::CellPlace(int row, int col) const {
    const QModelIndex index = model()->index(row - 1, col);
    const bool inFrozen = frozen_ && col < frozenCount_;
    const QAbstractItemView* view = inFrozen ? static_cast<const QAbstractItemView*>(frozen_) : this;
    const QRect place = view->visualRect(index);
    const QRect visible = view->viewport()->rect().adjusted(inFrozen ? 0 : FrozenWidth(), 0, 0, 0);
    if (!place.isValid() || !visible.intersects(place)) return {};
    return place.translated(view->viewport()->mapTo(this, QPoint(0, 0)));
}

std::vector<QAbstractItemView*> TextGridWidget::Views() {
    std::vector<QAbstractItemView*> views{this};
    if (frozen_) views.push_back(frozen_);
    return views;
}

std::string TextGridWidget::TextArray(int32_t index) const {
    return Text(index / columnCount(), index % columnCount()).toStdString();
}

void TextGridWidget::SetTextArray(int32_t index, const std::string& text) {
    SetText(index / columnCount(), index % columnCount(), QString::fromStdString(text));
}

int16_t TextGridWidget::CellAlignment(int32_t row, int32_t col) const {
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    const Qt::Alignment alignment =
        cell ? Qt::Alignment(cell->textAlignment()) : alignments_[static_cast<size_t>(col)];
    if (alignment & Qt::AlignHCenter) return 4;
    if (alignment & Qt::AlignRight) return 7;
    return 0;
}

}  // namespace qm
