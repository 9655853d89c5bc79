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

// Text measured in the font a grid prints in, in twips, as a painter scaled to twips draws it.
// The font is sized in pixels of that scale, so the measure holds for every printer.
class TwipsMetrics {
public:
    explicit TwipsMetrics(const QFont& font) : metrics_(TwipsFont(font)) {}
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

// The stretches of a text a line may end after: its words, each cut after every comma, so that
// a list written without blanks ("57,58,59") breaks between its items, never inside one.
struct RunOnUnit {
    QString text;
    bool startsWord = false;  // a blank stands before it on a line
};

std::vector<RunOnUnit> RunOnUnits(const QString& text) {
    std::vector<RunOnUnit> units;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        for (qsizetype start = 0; start < word.size();) {
            const qsizetype comma = word.indexOf(',', start);
            const qsizetype end = comma < 0 ? word.size() : comma + 1;
            units.push_back({word.mid(start, end - start), start == 0});
            start = end;
        }
    }
    return units;
}

// The text broken into pieces that each fit the width, between words or after a comma; a
// stretch wider than the width is broken between its letters.
QStringList RunOnPieces(const QString& text, double width, const TwipsMetrics& measure) {
    QStringList pieces;
    QString line;
    for (const RunOnUnit& unit : RunOnUnits(text)) {
        const QString longer = line.isEmpty() ? unit.text : line + (unit.startsWord ? " " : "") + unit.text;
        if (measure.Width(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty()) pieces << line;
        line = unit.text;
        while (line.size() > 1 && measure.Width(line) > width) {
            qsizetype fit = 1;
            while (fit + 1 < line.size() && measure.Width(line.left(fit + 1)) <= width) ++fit;
            pieces << line.left(fit);
            line = line.mid(fit);
        }
    }
    if (!line.isEmpty()) pieces << line;
    return pieces;
}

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

// A tile across: the columns a page holds side by side, from the first up to, not including,
// the end, and the grid's x at the page's left edge. Tiles hold whole columns, except that a
// column wider than a page is printed on tiles of its own, each a page wide, as many as its
// longest text needs to run on across them: `part` numbers those from 0 (-1 on the others).
struct Tile {
    int32_t firstCol = 0;
    int32_t endCol = 0;
    int32_t left = 0;
    int32_t part = -1;
};

// How a text of a column wider than a page prints on the column's parts, one piece on each
// from the first: whole on the first where it fits there, else run on from page to page.
QStringList PartTexts(const QString& text, double room, const TwipsMetrics& measure) {
    if (measure.Width(text) <= room) return {text};
    return RunOnPieces(text, room, measure);
}

// The room a text has on a page's width, between the cell's margins.
double PageRoom(const PrintableGrid& grid, const PrinterMetrics& metrics) {
    return metrics.printableWidth - 2.0 * grid.CellMargin();
}

// The pages across a column wider than a page needs: as many as the pieces of its longest text.
int32_t ColumnParts(const PrintableGrid& grid, int32_t col, int32_t rows, const PrinterMetrics& metrics,
                    const TwipsMetrics& measure) {
    qsizetype parts = 1;
    for (int32_t row = 0; row < rows; ++row)
        if (grid.ColumnSpan(row, col) <= 1)
            parts = std::max(parts, PartTexts(QString::fromStdString(grid.CellText(row, col)), PageRoom(grid, metrics), measure).size());
    return static_cast<int32_t>(parts);
}

// The tiles across, left to right: a tile holds the whole columns that fit in the page's width,
// at least one, so that no column is cut at a page's edge, and the columns a cell spans stay on
// one tile together unless they are wider than a page. A column wider than a page is cut into
// parts a page wide, on tiles of their own, so that its texts run on whole across them.
std::vector<Tile> ColumnTiles(const PrintableGrid& grid, const PrinterMetrics& metrics, int32_t rows,
                              const TwipsMetrics& measure) {
    // joined[col]: a cell runs on from the column into the next.
    std::vector<bool> joined(static_cast<size_t>(grid.Cols()), false);
    for (int32_t row = 0; row < grid.Rows(); ++row)
        for (int32_t col = 0; col < grid.Cols(); col = SpanEnd(grid, row, col))
            for (int32_t spanned = col; spanned + 1 < SpanEnd(grid, row, col); ++spanned)
                joined[static_cast<size_t>(spanned)] = true;
    std::vector<Tile> tiles;
    int32_t used = 0;
    for (int32_t first = 0; first < grid.Cols();) {
        int32_t end = first + 1;
        while (end < grid.Cols() && joined[static_cast<size_t>(end - 1)]) ++end;
        int32_t width = ColumnsWidth(grid, first, end);
        if (width > metrics.printableWidth) {
            end = first + 1;
            width = grid.ColWidth(first);
        }
        const int32_t left = ColumnsWidth(grid, 0, first);
        if (width > metrics.printableWidth) {
            for (int32_t part = 0; part < ColumnParts(grid, first, rows, metrics, measure); ++part)
                tiles.push_back({first, end, AddInt32(left, ToInt32(metrics.printableWidth * part)), part});
        } else if (tiles.empty() || tiles.back().part >= 0 || used + static_cast<double>(width) > metrics.printableWidth) {
            tiles.push_back({first, end, left, -1});
            used = width;
        } else {
            tiles.back().endCol = end;
            used = AddInt32(used, width);
        }
        first = end;
    }
    // A grid of no columns still prints its page.
    if (tiles.empty()) tiles.push_back({});
    return tiles;
}

// A cell as a page prints it: its box, and its text (empty where the page holds none of it)
// with where that starts, in twips on the page.
struct PrintedCell {
    QRectF box;
    QString text;
    double textX = 0;
};

// Where a text of the width starts in its box: alignment 7 ends it the margin before the right
// border, 4 centres it, any other starts it the margin after the left border.
double TextStart(const QRectF& box, int16_t alignment, double width, double margin) {
    switch (alignment) {
    case 7: return box.right() - width - margin;
    case 4: return box.left() + (box.width() / 2 - width / 2);
    default: return box.left() + margin;
    }
}

// The cells of the page that holds the rows of the band (a page's height of row slots, from 0)
// on the tile. Each text keeps the grid's margin from both borders of its box and runs into no
// other cell; a cell spanning columns is one box, its text printed once across those of its
// columns the tile holds. In a column wider than a page each part's box is a page wide; a text
// that fits the first part prints there in its alignment, a longer one runs on across the
// parts, a piece on each, from its left margin.
std::vector<PrintedCell> PageCells(const PrintableGrid& grid, int32_t rows, int32_t band, const Tile& tile,
                                   const PrinterMetrics& metrics, const TwipsMetrics& measure) {
    std::vector<PrintedCell> cells;
    const int32_t perPage = RowsPerPage(metrics);
    const double rowHeight = RowHeight(metrics);
    const double margin = grid.CellMargin();
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t slot = RowSlot(row) - perPage * band;
        if (slot < 0 || slot >= perPage) continue;
        const double cellY = FirstSlotY(metrics) + rowHeight * slot;
        for (int32_t col = 0; col < tile.endCol;) {
            const int32_t end = SpanEnd(grid, row, col);
            const int32_t first = std::max(col, tile.firstCol), last = std::min(end, tile.endCol);
            if (first < last) {
                PrintedCell& cell = cells.emplace_back();
                cell.box = tile.part < 0 ? QRectF(ColumnsWidth(grid, 0, first) - tile.left, cellY, ColumnsWidth(grid, first, last), rowHeight)
                                         : QRectF(0, cellY, metrics.printableWidth, rowHeight);
                const QString whole = QString::fromStdString(grid.CellText(row, col));
                const double room = cell.box.width() - 2 * margin;
                bool aligned = true;
                if (tile.part < 0) {
                    cell.text = measure.Elided(whole, room);
                } else if (end - col > 1) {
                    // A cell spanning columns, one of them wider than a page: on the first part.
                    if (tile.part == 0) cell.text = measure.Elided(whole, room);
                } else {
                    const QStringList parts = PartTexts(whole, room, measure);
                    if (tile.part < parts.size()) cell.text = parts[tile.part];
                    aligned = parts.size() == 1;
                }
                cell.textX = TextStart(cell.box, aligned ? grid.CellAlignment(row, col) : 0, measure.Width(cell.text), margin);
            }
            col = end;
        }
    }
    return cells;
}

bool HoldsText(const std::vector<PrintedCell>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const PrintedCell& cell) { return !cell.text.trimmed().isEmpty(); });
}

// What a grid's print holds: the rows printed, the tiles across, the pages down and across,
// and of those pages, numbered down first from 0, the ones printed: those holding a text (at
// least one page).
struct GridPages {
    int32_t rows = 0;
    std::vector<Tile> tiles;
    int16_t down = 0;
    int16_t across = 0;
    std::vector<int32_t> printed;
};

GridPages LayOutPages(const PrintableGrid& grid, const PrinterMetrics& metrics, const TwipsMetrics& measure) {
    if (ToInt32(metrics.printableHeight) == 0 || ToInt32(metrics.printableWidth) == 0)
        Raise(ErrorNumber::DivisionByZero, "Printing.GridPageCount");
    GridPages pages;
    pages.rows = PrintedRows(grid, metrics);
    const int32_t slotCount = pages.rows > 1 ? AddInt32(RowSlot(pages.rows - 1), 1) : 1;
    const int32_t perPage = RowsPerPage(metrics);
    pages.down = CheckedInt16((slotCount + perPage - 1) / perPage);
    pages.tiles = ColumnTiles(grid, metrics, pages.rows, measure);
    pages.across = CheckedInt16(static_cast<int64_t>(pages.tiles.size()));
    for (int32_t page = 0; page < MulInt16(pages.down, pages.across); ++page)
        if (HoldsText(PageCells(grid, pages.rows, page % pages.down, pages.tiles[static_cast<size_t>(page / pages.down)], metrics, measure)))
            pages.printed.push_back(page);
    if (pages.printed.empty()) pages.printed.push_back(0);
    return pages;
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
    return {ToTwips(page.width(), resolution), ToTwips(page.height(), resolution), QFontMetricsF(TwipsFont(font), &printer).height()};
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
    const GridPages pages = LayOutPages(grid, metrics, TwipsMetrics(grid.CellFont()));
    pagesAcross = pages.across;
    pagesDown = pages.down;
    return CheckedInt16(static_cast<int64_t>(pages.printed.size()));
}

void GridPageOffset(const PrintableGrid& grid, int16_t page, int16_t pagesAcross, int16_t pagesDown,
                    const PrinterMetrics& metrics, int32_t& xOffset, int32_t& yOffset) {
    if (pagesDown == 0) Raise(ErrorNumber::DivisionByZero, "Printing.GridPageOffset");
    const GridPages pages = LayOutPages(grid, metrics, TwipsMetrics(grid.CellFont()));
    const int32_t p = page - 1;
    const int32_t tile = p / pagesDown;
    if (p < 0 || tile >= pagesAcross || tile >= static_cast<int32_t>(pages.tiles.size()))
        Raise(ErrorNumber::SubscriptOutOfRange, "Printing.GridPageOffset");
    xOffset = pages.tiles[static_cast<size_t>(tile)].left;
    yOffset = ToInt32(RowHeight(metrics) * RowsPerPage(metrics) * (p % pagesDown));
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
        const TwipsMetrics text(font);
        const PrinterMetrics metrics = MetricsOf(printer, font);
        // Text is placed by the top of its line, as the current position of a printer is.
        auto print = [&](double x, double y, const QString& s) { painter.drawText(QPointF(x, y + text.Ascent()), s); };

        const GridPages layout = LayOutPages(grid, metrics, text);
        for (size_t index = 0; index < layout.printed.size(); ++index) {
            if (index > 0) printer.newPage();
            print(metrics.printableWidth / 2 - text.Width(title) / 2, kTitleTop, title);
            const QString footer = QString("Page %1").arg(index + 1);
            print(metrics.printableWidth / 2 - text.Width(footer) / 2, metrics.printableHeight - kFooterAboveBottom, footer);
            const int32_t page = layout.printed[index];
            const Tile& tile = layout.tiles[static_cast<size_t>(page / layout.down)];
            for (const PrintedCell& cell : PageCells(grid, layout.rows, page % layout.down, tile, metrics, text)) {
                painter.drawRect(cell.box);
                if (!cell.text.isEmpty()) print(cell.textX, cell.box.top() + metrics.blankHeight / 4, cell.text);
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
