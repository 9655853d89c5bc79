#include "runtime/ui/Printing.h"

#include <QAbstractPrintDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/ui/Printable.h"
#include "runtime/ui/PrintableGrid.h"

namespace qm {

namespace {

constexpr double kTwipsPerInch = 1440.0;

bool RunQtDialog(PrinterDialog kind, QPrinter& printer, QWidget* owner, int32_t flags) {
    if (kind == PrinterDialog::PageSetup) return QPageSetupDialog(&printer, owner).exec() == QDialog::Accepted;
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (flags & PrintNoSelection) == 0);
    return dialog.exec() == QDialog::Accepted;
}

PrinterDialogRunner& DialogRunner() {
    static PrinterDialogRunner runner = RunQtDialog;
    return runner;
}

double ToTwips(double devicePixels, int resolution) { return devicePixels * kTwipsPerInch / resolution; }

double Ratio(double a, double b) {
    if (a == 0 || b == 0) Raise(ErrorNumber::DivisionByZero, "Printing.GetPrinterScaling");
    return a > b ? a / b : b / a;
}

// A font sized in twips, for a painter scaled to twips.
QFont TwipsFont(const QFont& font) { return PixelFont(font, kTwipsPerInch); }

// Text measured in the printer's font, in twips, as a painter scaled to twips draws it.
class TwipsMetrics {
public:
    TwipsMetrics(const QFont& font, QPrinter& printer) : metrics_(TwipsFont(font), &printer) {}
    double Width(const QString& text) const { return metrics_.horizontalAdvance(text); }
    double Height() const { return metrics_.height(); }
    double Ascent() const { return metrics_.ascent(); }
    // The text cut to the width with an ellipsis at its end, as a grid on the screen shows it.
    QString Elided(const QString& text, double width) const {
        return metrics_.elidedText(text, Qt::ElideRight, width);
    }

private:
    QFontMetricsF metrics_;
};

// A grid's rows are placed in slots one row high, run on from page to page: the heading row in
// the first, a gap of one row, then the other rows.
int32_t RowSlot(int32_t row) { return row == 0 ? 0 : AddInt32(row, 1); }

double RowHeight(const PrinterMetrics& metrics) { return 1.5 * metrics.blankHeight; }

// Each page's slots lie between the title band (the title printed at 360, the first slot a row
// below 720) and the footer band (the page number printed 360 above the page's bottom, the
// last slot ending 360 above that), so no row runs under the title or the page number.
constexpr double kTitleTop = 360;
constexpr double kFirstSlotTop = 720;
constexpr double kFooterAboveBottom = 360;
constexpr double kFooterGap = 360;

double FirstSlotY(const PrinterMetrics& metrics) { return kFirstSlotTop + RowHeight(metrics); }

// The slots a page holds, at least one: on a page too low for a row each row gets its own page.
int32_t RowsPerPage(const PrinterMetrics& metrics) {
    const double bottom = metrics.printableHeight - kFooterAboveBottom - kFooterGap;
    const double rows = metrics.blankHeight > 0 ? std::floor((bottom - FirstSlotY(metrics)) / RowHeight(metrics)) : 1;
    return rows < 1 ? 1 : ToInt32(rows);
}

bool RowHasText(const PrintableGrid& grid, int32_t row) {
    for (int32_t col = 0; col < grid.Cols(); ++col)
        if (grid.CellText(row, col).find_first_not_of(' ') != std::string::npos) return true;
    return false;
}

// The rows a print holds: every row up to the last one holding a text, and the empty rows
// after it that share its page. The empty entry rows a plan grid ends in are left out where
// they would start a page of their own, so that every page carries a row of the plan.
int32_t PrintedRows(const PrintableGrid& grid, const PrinterMetrics& metrics) {
    int32_t last = 0;
    for (int32_t row = grid.Rows() - 1; row > 0 && last == 0; --row)
        if (RowHasText(grid, row)) last = row;
    const int32_t perPage = RowsPerPage(metrics);
    const int32_t nextPageSlot = MulInt32(RowSlot(last) / perPage + 1, perPage);
    int32_t rows = std::min(AddInt32(last, 1), grid.Rows());
    while (rows < grid.Rows() && RowSlot(rows) < nextPageSlot) ++rows;
    return rows;
}

// The width of the columns from `first` up to, not including, `end`.
int32_t ColumnsWidth(const PrintableGrid& grid, int32_t first, int32_t end) {
    int32_t width = 0;
    for (int32_t col = first; col < end; ++col) width = AddInt32(width, grid.ColWidth(col));
    return width;
}

// The column after the last that the cell starting at (row, col) stands across.
int32_t SpanEnd(const PrintableGrid& grid, int32_t row, int32_t col) {
    return col + std::clamp(grid.ColumnSpan(row, col), 1, grid.Cols() - col);
}

// The first column of each tile across, left to right: a tile holds the whole columns that fit
// in the page's width, at least one, so that no column is cut at a page's edge (a column wider
// than a page has a tile of its own). The columns a cell spans stay on one tile together
// unless they are wider than a page.
std::vector<int32_t> ColumnTiles(const PrintableGrid& grid, const PrinterMetrics& metrics) {
    // joined[col]: a cell runs on from the column into the next.
    std::vector<bool> joined(static_cast<size_t>(grid.Cols()), false);
    for (int32_t row = 0; row < grid.Rows(); ++row)
        for (int32_t col = 0; col < grid.Cols(); col = SpanEnd(grid, row, col))
            for (int32_t spanned = col; spanned + 1 < SpanEnd(grid, row, col); ++spanned)
                joined[static_cast<size_t>(spanned)] = true;
    std::vector<int32_t> firsts{0};
    int32_t used = 0;
    for (int32_t first = 0; first < grid.Cols();) {
        int32_t end = first + 1;
        while (end < grid.Cols() && joined[static_cast<size_t>(end - 1)]) ++end;
        int32_t width = ColumnsWidth(grid, first, end);
        if (width > metrics.printableWidth) {
            end = first + 1;
            width = grid.ColWidth(first);
        }
        if (first > firsts.back() && used + static_cast<double>(width) > metrics.printableWidth) {
            firsts.push_back(first);
            used = 0;
        }
        used = AddInt32(used, width);
        first = end;
    }
    return firsts;
}

// What a grid's print holds: the rows printed, the first column of each tile across, and the
// pages down and across.
struct GridPages {
    int32_t rows = 0;
    std::vector<int32_t> tiles;
    int16_t down = 0;
    int16_t across = 0;
};

GridPages LayOutPages(const PrintableGrid& grid, const PrinterMetrics& metrics) {
    if (ToInt32(metrics.printableHeight) == 0 || ToInt32(metrics.printableWidth) == 0)
        Raise(ErrorNumber::DivisionByZero, "Printing.GridPageCount");
    GridPages pages;
    pages.rows = PrintedRows(grid, metrics);
    const int32_t slotCount = pages.rows > 1 ? AddInt32(RowSlot(pages.rows - 1), 1) : 1;
    const int32_t perPage = RowsPerPage(metrics);
    pages.down = CheckedInt16((slotCount + perPage - 1) / perPage);
    pages.tiles = ColumnTiles(grid, metrics);
    pages.across = CheckedInt16(static_cast<int64_t>(pages.tiles.size()));
    return pages;
}

// GridPageOffset, given the first column of each tile across.
void TileOffset(const PrintableGrid& grid, const std::vector<int32_t>& tiles, int16_t page, int16_t pagesAcross,
                int16_t pagesDown, const PrinterMetrics& metrics, int32_t& xOffset, int32_t& yOffset) {
    if (pagesDown == 0) Raise(ErrorNumber::DivisionByZero, "Printing.GridPageOffset");
    const int32_t p = page - 1;
    const int32_t tile = p / pagesDown;
    if (p < 0 || tile >= pagesAcross || tile >= static_cast<int32_t>(tiles.size()))
        Raise(ErrorNumber::SubscriptOutOfRange, "Printing.GridPageOffset");
    xOffset = ColumnsWidth(grid, 0, tiles[static_cast<size_t>(tile)]);
    yOffset = ToInt32(RowHeight(metrics) * RowsPerPage(metrics) * (p % pagesDown));
}

}  // namespace

QPrinter& CurrentPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QFont PrinterFont() { return QFont("DejaVu Sans", 10); }

QFont PixelFont(const QFont& font, double pixelsPerInch) {
    // A font sized in pixels has its size in points on the screen.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    QFont pixels(font);
    pixels.setPixelSize(qRound(points * pixelsPerInch / 72));
    return pixels;
}

PrinterMetrics MetricsOf(QPrinter& printer, const QFont& font) {
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const int resolution = printer.resolution();
    return {ToTwips(page.width(), resolution), ToTwips(page.height(), resolution), TwipsMetrics(font, printer).Height()};
}

bool BeginPrinting(QPainter& painter, QPrinter& printer) {
    if (!painter.begin(&printer)) return false;
    // Setting the transformation, even to none, hands it to the engine.
    painter.resetTransform();
    return true;
}

void PrinterScaling(double screenX, double screenY, double printerX, double printerY, double& horizontal,
                    double& vertical) {
    horizontal = Ratio(screenX, printerX);
    vertical = Ratio(screenY, printerY);
}

void GetPrinterScaling(double& horizontal, double& vertical) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int printerDpi = CurrentPrinter().resolution();
    PrinterScaling(screen ? screen->logicalDotsPerInchX() : 0, screen ? screen->logicalDotsPerInchY() : 0, printerDpi,
                   printerDpi, horizontal, vertical);
}

int16_t GridPageCount(const PrintableGrid& grid, const PrinterMetrics& metrics, int16_t& pagesAcross,
                      int16_t& pagesDown) {
    const GridPages pages = LayOutPages(grid, metrics);
    pagesAcross = pages.across;
    pagesDown = pages.down;
    return MulInt16(pagesDown, pagesAcross);
}

void GridPageOffset(const PrintableGrid& grid, int16_t page, int16_t pagesAcross, int16_t pagesDown,
                    const PrinterMetrics& metrics, int32_t& xOffset, int32_t& yOffset) {
    TileOffset(grid, ColumnTiles(grid, metrics), page, pagesAcross, pagesDown, metrics, xOffset, yOffset);
}

void PrintGrid(QPrinter& printer, const PrintableGrid& grid, const QString& title) {
    QPainter painter;
    try {
        // The print job is named after its title.
        printer.setDocName(title);
        if (!BeginPrinting(painter, printer)) return;
        const QFont font = grid.CellFont();
        const double scale = printer.resolution() / kTwipsPerInch;
        painter.scale(scale, scale);
        // A font in points would be sized for the printer's pixels and then scaled down with
        // them: the text would come out smaller than measured.
        painter.setFont(TwipsFont(font));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        const TwipsMetrics text(font, printer);
        const PrinterMetrics metrics = MetricsOf(printer, font);
        const double h = metrics.blankHeight;
        const double margin = grid.CellMargin();
        // Text is placed by the top of its line, as the current position of a printer is.
        auto print = [&](double x, double y, const QString& s) { painter.drawText(QPointF(x, y + text.Ascent()), s); };

        // Each text keeps the grid's margin from both borders of its box and runs into no other
        // cell; in a cell wider than the page, from both borders of the part on the paper.
        auto printCell = [&](int32_t row, int32_t col, const QRectF& cell) {
            painter.drawRect(cell);
            const QRectF box = cell.intersected(QRectF(0, cell.top(), metrics.printableWidth, cell.height()));
            const QString shown = text.Elided(QString::fromStdString(grid.CellText(row, col)), box.width() - 2 * margin);
            double textX = box.left() + margin;
            switch (grid.CellAlignment(row, col)) {
            case 7: textX = box.right() - text.Width(shown) - margin; break;
            case 4: textX = box.left() + (box.width() / 2 - text.Width(shown) / 2); break;
            default: break;
            }
            print(textX, cell.top() + h / 4, shown);
        };

        const GridPages layout = LayOutPages(grid, metrics);
        const int16_t across = layout.across, down = layout.down;
        const int16_t pages = MulInt16(down, across);
        const int32_t perPage = RowsPerPage(metrics);
        const double rowHeight = RowHeight(metrics);
        const std::vector<int32_t>& tiles = layout.tiles;
        for (int16_t page = 1; page <= pages; ++page) {
            if (page > 1) printer.newPage();
            print(metrics.printableWidth / 2 - text.Width(title) / 2, kTitleTop, title);
            const QString footer = QString("Page %1").arg(page);
            print(metrics.printableWidth / 2 - text.Width(footer) / 2, metrics.printableHeight - kFooterAboveBottom, footer);
            int32_t xOffset = 0, yOffset = 0;
            TileOffset(grid, tiles, page, across, down, metrics, xOffset, yOffset);
            // This page's tile holds whole rows and whole columns only: the rows whose slots it
            // has, the columns from its first up to the next tile's.
            const int32_t firstSlot = perPage * ((page - 1) % down);
            const size_t tile = static_cast<size_t>((page - 1) / down);
            const int32_t firstCol = tiles[tile], endCol = tile + 1 < tiles.size() ? tiles[tile + 1] : grid.Cols();
            for (int32_t row = 0; row < layout.rows; ++row) {
                const int32_t slot = RowSlot(row);
                if (slot < firstSlot || slot >= firstSlot + perPage) continue;
                const double cellY = FirstSlotY(metrics) + rowHeight * slot - yOffset;
                for (int32_t col = 0; col < endCol;) {
                    // A cell spanning columns is one box, its text printed once across those of
                    // its columns the tile holds.
                    const int32_t end = SpanEnd(grid, row, col);
                    const int32_t first = std::max(col, firstCol), last = std::min(end, endCol);
                    if (first < last)
                        printCell(row, col, QRectF(ColumnsWidth(grid, 0, first) - xOffset, cellY,
                                                   ColumnsWidth(grid, first, last), rowHeight));
                    col = end;
                }
            }
        }
        painter.end();
    } catch (const std::exception&) {
        // A half-printed grid is not worth a message; the job is dropped.
        printer.abort();
    }
}

bool PrintText(QPrinter& printer, const QString& text, const QFont& font) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(text);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

void SetPrinterDialogRunner(PrinterDialogRunner runner) { DialogRunner() = runner ? std::move(runner) : RunQtDialog; }

void ShowPrinterSetup(QWidget* owner) { DialogRunner()(PrinterDialog::PageSetup, CurrentPrinter(), owner, 0); }

bool ShowPrinter(QWidget* owner, int32_t flags, const Printable* active) {
    QPrinter& printer = CurrentPrinter();
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    if (active)
        printer.setPageOrientation(active->DefaultPrintOrientation() == 2 ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    if (DialogRunner()(PrinterDialog::Print, printer, owner, flags)) return true;
    printer.setPageOrientation(before);
    return false;
}

}  // namespace qm
