#include "planning/ui/ResourcePlanGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "planning/ResourcePlan.h"
#include "runtime/Common.h"
#include "simulation/Project.h"

namespace qm {

namespace {
constexpr int kBodyRows = 30;
constexpr int kFixedColumns = 2;
// Widths in twips, 15 to a pixel.
constexpr int kSkillWidth = 2300 / 15, kResourceWidth = 1600 / 15, kWeekWidth = 700 / 15;
}  // namespace

ResourcePlanGrid::ResourcePlanGrid(QWidget* parent)
    : QTableWidget(kBodyRows, kWeekColumns + 2, parent), fixedColumns_(new QTableView(this)) {
    setObjectName("gridResourcePlan");
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);

    fixedColumns_->setObjectName("gridResourcePlanFixed");
    fixedColumns_->setModel(model());
    fixedColumns_->setSelectionModel(selectionModel());
    fixedColumns_->setFocusPolicy(Qt::NoFocus);
    fixedColumns_->setEditTriggers(NoEditTriggers);
    fixedColumns_->verticalHeader()->hide();
    fixedColumns_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedColumns_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumns_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumns_->setVerticalScrollMode(verticalScrollMode());
    for (int col = kFixedColumns; col < columnCount(); ++col) fixedColumns_->setColumnHidden(col, true);
    viewport()->stackUnder(fixedColumns_);
    // Widths, heights and the vertical scrolling follow the grid.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (col < kFixedColumns) fixedColumns_->setColumnWidth(col, width);
        PlaceFixedColumns();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { fixedColumns_->setRowHeight(row, height); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixedColumns_->verticalScrollBar(), &QScrollBar::setValue);
    connect(fixedColumns_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] {
        for (int col = kFixedColumns; col < columnCount(); ++col) fixedColumns_->setColumnHidden(col, true);
    });
    PlaceFixedColumns();
}

void ResourcePlanGrid::PlaceFixedColumns() {
    int width = 0;
    for (int col = 0; col < kFixedColumns; ++col) width += columnWidth(col);
    fixedColumns_->setGeometry(frameWidth(), frameWidth(), width,
                               viewport()->height() + horizontalHeader()->height());
}

void ResourcePlanGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlaceFixedColumns();
}

// Moving left onto a week hidden under the fixed columns scrolls it into view.
QModelIndex ResourcePlanGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableWidget::moveCursor(cursorAction, modifiers);
    const int fixedWidth = fixedColumns_->width();
    if (cursorAction == MoveLeft && current.column() >= kFixedColumns && visualRect(current).x() < fixedWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).x() - fixedWidth);
    return current;
}

// The fixed columns are always in view: only the weeks scroll.
void ResourcePlanGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() >= kFixedColumns) QTableWidget::scrollTo(index, hint);
}

void ResourcePlanGrid::InitHeaders() {
    QStringList headings{"Skill", "Resource"};
    for (int week = 1; week <= kWeekColumns; ++week) headings << "W" + QString::number(week);
    setHorizontalHeaderLabels(headings);
    setColumnWidth(0, kSkillWidth);
    setColumnWidth(1, kResourceWidth);
    for (int col = 2; col < columnCount(); ++col) setColumnWidth(col, kWeekWidth);
    for (int col = 0; col < columnCount(); ++col) horizontalHeaderItem(col)->setTextAlignment(Qt::AlignCenter);
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col) {
            SetCell(row + 1, col, Text(row + 1, col));
            if (col < 2) item(row, col)->setBackground(Qt::white);
            else item(row, col)->setTextAlignment(Qt::AlignCenter);
        }
}

void ResourcePlanGrid::Fill(const ResourcePlan& plan, const Project& project) {
    CondenseGrid(*this);
    if (rowCount() < plan.Count()) setRowCount(plan.Count());
    for (int row = 1; row <= rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col) SetTextArray(Fgi(*this, static_cast<int16_t>(row), static_cast<int16_t>(col)), "");
    int row = 0;
    for (const auto& line : plan) {
        ++row;
        SetCell(row, 0, QString::fromStdString(line->SkillName(project)));
        SetCell(row, 1, QString::fromStdString(line->ResourceName()));
        for (const auto& action : *line) {
            const int col = action->WeekNum() + 1;
            if (col >= 0 && col < columnCount()) SetCell(row, col, QString::fromStdString(action->AsText()));
        }
    }
    // A week whose entries are longer than its width ("Release", a list of tasks) widens to show them whole.
    for (int col = kFixedColumns; col < columnCount(); ++col)
        setColumnWidth(col, std::max(kWeekWidth, sizeHintForColumn(col)));
}

void ResourcePlanGrid::HiliteCurrentWeek(int16_t& current, int16_t calendarTime) {
    if (current != 0 && current + 1 < columnCount()) PaintColumn(current + 1, Qt::white);
    current = static_cast<int16_t>(calendarTime / 5 + 1);
    if (current + 1 < columnCount()) PaintColumn(current + 1, QApplication::palette().color(QPalette::ToolTipBase));
}

void ResourcePlanGrid::PaintColumn(int col, const QColor& colour) {
    for (int row = 0; row < rowCount(); ++row) {
        SetCell(row + 1, col, Text(row + 1, col));
        item(row, col)->setBackground(colour);
    }
}

QString ResourcePlanGrid::Text(int row, int col) const {
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void ResourcePlanGrid::SetCell(int row, int col, const QString& text) {
    if (row == 0) {
        if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem);
        horizontalHeaderItem(col)->setText(text);
        return;
    }
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (col >= 2) cell->setTextAlignment(Qt::AlignCenter);
        setItem(row - 1, col, cell);
    }
    cell->setText(text);
}

std::string ResourcePlanGrid::TextArray(int32_t index) const {
    return Text(index / columnCount(), index % columnCount()).toStdString();
}

void ResourcePlanGrid::SetTextArray(int32_t index, const std::string& text) {
    SetCell(index / columnCount(), index % columnCount(), QString::fromStdString(text));
}

}  // namespace qm
