#include "runtime/ui/PrintableGrid.h"

#include <QStyle>
#include <QTableView>

namespace qm {

namespace {

int32_t ToTwips(int pixels, const QTableView& table) { return pixels * 1440 / table.logicalDpiX(); }

}  // namespace

int32_t ColumnTwips(const QTableView& table, int col) { return ToTwips(table.columnWidth(col), table); }

int32_t TextMarginTwips(const QTableView& table) {
    // An item view's style sets a cell's text in from each side by its focus frame's margin and a pixel.
    return ToTwips(table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1, table);
}

}  // namespace qm
