#include "planning/ui/ContingencyGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "planning/ContingencyPlan.h"
#include "runtime/ui/ComposedCharacters.h"

namespace qm {

namespace {

struct Column {
    const char* heading0;
    const char* heading1;
    const char* heading2;
    int twips;
};
constexpr Column kColumns[] = {
    {"Identification", "", "Event", 1600},           {"Quantification", "", "Probability", 1100},
    {"Quantification", "Impact", "Cost", 1100},       {"Quantification", "Impact", "Schedule", 1100},
    {"Quantification", "Impact", "Net Cost", 1100},   {"Quantification", "Impact", "Net Schedule", 1100},
    {"Response", "", "Action", 2000},
};
constexpr int kColumnCount = 7;

// Draws a heading centred in the part of its cell in view: over a column wider than the view (a
// long event), the heading stays in sight wherever the column is scrolled to.
class HeadingInView : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        const QRect inView = view ? option.rect.intersected(view->viewport()->rect()) : option.rect;
        if (inView.isEmpty() || inView.width() >= option.rect.width()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
        style->drawItemText(painter, inView, Qt::AlignCenter, cell.palette, true, text, QPalette::Text);
    }
};

}  // namespace

ContingencyGrid::ContingencyGrid(QWidget* parent)
    : QTableWidget(ContingencyTotalsRow + 1, kColumnCount, parent), headings_(new QTableView(this)) {
    setObjectName("gridContingencyPlan");
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    TakeComposedCharacters(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab leave the grid along the window's tab order; arrows move between cells.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetUpHeadings();
    FitEntries();
    const QColor grey = QApplication::palette().color(QPalette::Button);
    for (int col = 0; col < kColumnCount; ++col)
        Cell(ContingencyTotalsRow, col)->setBackground(col == 4 || col == 5 ? QColor(Qt::yellow) : grey);
    SetText(ContingencyTotalsRow, 3, "Net Total");
    Cell(ContingencyTotalsRow, 3)->setTextAlignment(Qt::AlignCenter);
    setCurrentCell(ContingencyHeadingRows, 0);
}

void ContingencyGrid::FitEntries() {
    for (int col = 0; col < kColumnCount; ++col) {
        int width = std::max(kColumns[col].twips / 15, fontMetrics().horizontalAdvance(kColumns[col].heading2) + 16);
        // Every entry reads whole: a long event or action, and an impact up to 1E+37 with its "weeks".
        width = std::max(width, sizeHintForColumn(col));
        setColumnWidth(col, width);
    }
}

// The heading rows are the grid's own first rows, shown again by a view over them that the
// entries scroll under. Each heading text stands in every cell it spans; the grid, the view
// over it and the printout show it once, across those cells.
void ContingencyGrid::SetUpHeadings() {
    const QColor fixed = QApplication::palette().color(QPalette::Button);
    for (int col = 0; col < kColumnCount; ++col) {
        const char* texts[] = {kColumns[col].heading0, kColumns[col].heading1, kColumns[col].heading2};
        for (int row = 0; row < ContingencyHeadingRows; ++row) {
            SetText(row, col, texts[row]);
            Cell(row, col)->setTextAlignment(Qt::AlignCenter);
            Cell(row, col)->setBackground(fixed);
        }
    }
    headings_->setObjectName("headingRows");
    headings_->setModel(model());
    headings_->setFocusPolicy(Qt::NoFocus);
    headings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    headings_->setSelectionMode(QAbstractItemView::NoSelection);
    headings_->horizontalHeader()->hide();
    headings_->verticalHeader()->hide();
    headings_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    headings_->setWordWrap(false);
    headings_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    headings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headings_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headings_->setFrameShape(QFrame::NoFrame);
    headings_->setStyleSheet("QTableView { border-bottom: 1px solid palette(mid); }");
    for (int row = ContingencyHeadingRows; row < rowCount(); ++row) headings_->setRowHidden(row, true);
    viewport()->stackUnder(headings_);
    for (QTableView* view : {static_cast<QTableView*>(this), headings_}) {
        view->setSpan(0, 1, 1, 5);
        view->setSpan(1, 2, 1, 4);
    }
    headings_->setItemDelegate(new HeadingInView(headings_));
    // A heading drawn in the part of its cell in view moves as the view scrolls: the whole
    // row is drawn again, not only the strip scrolled into view.
    connect(headings_->horizontalScrollBar(), &QAbstractSlider::valueChanged, headings_->viewport(), [this] { headings_->viewport()->update(); });
    for (int col = 0; col < kColumnCount; ++col) headings_->setColumnWidth(col, columnWidth(col));
    connect(horizontalHeader(), &QHeaderView::sectionResized, headings_,
            [this](int col, int, int size) { headings_->setColumnWidth(col, size); });
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, headings_->horizontalScrollBar(), &QAbstractSlider::setValue);
    PlaceHeadings();
}

int ContingencyGrid::HeadingsHeight() const {
    int height = 0;
    for (int row = 0; row < ContingencyHeadingRows; ++row) height += rowHeight(row);
    return height;
}

void ContingencyGrid::PlaceHeadings() {
    headings_->setGeometry(frameWidth(), frameWidth(), viewport()->width(), HeadingsHeight());
}

void ContingencyGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlaceHeadings();
}

// The keys move over the entry and totals rows only.
QModelIndex ContingencyGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    if (next.isValid() && next.row() < ContingencyHeadingRows) next = model()->index(ContingencyHeadingRows, next.column());
    return next;
}

// A row brought into view comes out from under the heading rows.
void ContingencyGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid() || index.row() < ContingencyHeadingRows) return;
    const int hidden = HeadingsHeight() - visualRect(index).top();
    if (hidden > 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - hidden);
}

QString ContingencyGrid::Text(int row, int col) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

// A row is one line high, so an entry holding line breaks shows its first line; a hover shows it whole.
void ContingencyGrid::SetText(int row, int col, const QString& text) {
    QTableWidgetItem* cell = Cell(row, col);
    cell->setText(text);
    const bool breaks = text.contains(QChar('\n')) || text.contains(QChar('\r'));
    cell->setToolTip(breaks ? text : QString());
}

QTableWidgetItem* ContingencyGrid::Cell(int row, int col) {
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, col, cell);
    }
    return cell;
}

QRect ContingencyGrid::CellPlace(int row, int col) const {
    const bool heading = row < ContingencyHeadingRows;
    const QTableView* view = heading ? headings_ : this;
    const QRect place = view->visualRect(model()->index(row, col));
    const QRect visible = view->viewport()->rect().adjusted(0, heading ? 0 : HeadingsHeight(), 0, 0);
    if (!place.isValid() || !visible.intersects(place)) return {};
    return place.translated(view->viewport()->mapTo(this, QPoint(0, 0)));
}

int16_t ContingencyGrid::CellAlignment(int32_t row, int32_t col) const {
    const QTableWidgetItem* cell = item(row, col);
    if (!cell) return 0;
    const Qt::Alignment alignment(cell->textAlignment());
    if (alignment & Qt::AlignHCenter) return 4;
    if (alignment & Qt::AlignRight) return 7;
    return 0;
}

}  // namespace qm
