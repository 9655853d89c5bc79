#include "runtime/ui/Printing.h"

#include <QAbstractPrintDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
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

private:
    QFontMetricsF metrics_;
};

// The stretches of a text a line may end after: its words, each cut after every comma and
// after every hyphen inside it, so that a list written without blanks ("57,58,59") breaks
// between its items and a joined word ("follow-up") after its hyphen, never inside a piece.
struct RunOnUnit {
    QString text;
    bool startsWord = false;  // a blank stands before it on a line
};

std::vector<RunOnUnit> RunOnUnits(const QString& text) {
    std::vector<RunOnUnit> units;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        for (qsizetype start = 0; start < word.size();) {
            qsizetype end = start;
            while (end < word.size()) {
                const QChar letter = word[end++];
                // A hyphen opening a stretch ("-5") belongs to what follows it.
                if (letter == ',' || (letter == '-' && end - 1 > start)) break;
            }
            units.push_back({word.mid(start, end - start), start == 0});
            start = end;
        }
    }
    return units;
}

// The text broken into pieces that each fit the width, between words or after a comma or a
// hyphen; a stretch wider than the width is broken between its letters.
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

// The blanks a line starts with.
QString LeadingBlanks(const QString& line) {
    qsizetype blanks = 0;
    while (blanks < line.size() && line[blanks] == ' ') ++blanks;
    return line.left(blanks);
}

// A cell's text as it stands on paper, line by line. It is split at its line breaks, since a
// painter would draw its lines as one. A tab prints as a blank: the painter would advance it to
// its next tab stop, a fixed distance from where the line starts that is wider than many a
// column and that changes wherever a line is broken or aligned; a blank is measured as it is
// drawn, keeps the words apart and lets the line break there. The blanks the text starts with (a
// budget entry's level in its tree) set in each of its lines, after a line break too.
QStringList PaperLines(const std::string& text) {
    static const QRegularExpression lineBreak("\\r\\n|\\n|\\r");
    QStringList lines = QString::fromStdString(text).replace('\t', ' ').split(lineBreak);
    const QString indent = LeadingBlanks(lines.front());
    for (qsizetype line = 1; line < lines.size(); ++line)
        if (!lines[line].isEmpty()) lines[line].prepend(indent);
    return lines;
}

// A line of a text in the room it has: whole where it fits, as the screen shows it, else broken
// into pieces that each fit, so that none of it is left off the paper. The blanks it starts with
// start each of its pieces, where they leave room for a word. A box with no room (a hidden
// column) shows nothing, on the screen as on paper.
QStringList FittedLine(const QString& line, double room, const TwipsMetrics& measure) {
    if (measure.Width(line) <= room) return {line};
    if (room <= 0) return {};
    const QString indent = LeadingBlanks(line);
    if (indent.isEmpty() || measure.Width(indent) > room / 2) return RunOnPieces(line, room, measure);
    QStringList pieces = RunOnPieces(line.mid(indent.size()), room - measure.Width(indent), measure);
    for (QString& piece : pieces) piece.prepend(indent);
    return pieces;
}

// A cell's text in the room it has, line by line, each line broken into the pieces that fit.
// In a column wider than a page each line runs on across the pages, a piece on each, so that its
// lines stand one under another on every page.
std::vector<QStringList> FittedLines(const std::string& text, double room, const TwipsMetrics& measure) {
    std::vector<QStringList> lines;
    for (const QString& line : PaperLines(text)) lines.push_back(FittedLine(line, room, measure));
    return lines;
}

// A cell's text in the room it has: the pieces of its lines, one under another.
QStringList FittedPieces(const std::string& text, double room, const TwipsMetrics& measure) {
    QStringList pieces;
    for (const QStringList& line : FittedLines(text, room, measure)) pieces << line;
    return pieces;
}

// A row of one line is 1.5 lines of the font high (the Part's fixed row height); a cell whose
// text takes more lines makes its row a line higher for each line more.
double RowHeight(const PrinterMetrics& metrics, int32_t lines = 1) { return (lines + 0.5) * metrics.blankHeight; }

// Each page's rows lie between the title band (the title printed at 360, the first row a row
// below 720) and the footer band (the page number printed 360 above the page's bottom, the
// last row ending 360 above that), so no row runs under the title or the page number.
constexpr double kTitleTop = 360;
constexpr double kFirstSlotTop = 720;
constexpr double kFooterAboveBottom = 360;
constexpr double kFooterGap = 360;

double FirstSlotY(const PrinterMetrics& metrics) { return kFirstSlotTop + RowHeight(metrics); }

// The rows of one line a page holds, at least one: on a page too low for a row each row gets
// its own page.
int32_t RowsPerPage(const PrinterMetrics& metrics) {
    const double bottom = metrics.printableHeight - kFooterAboveBottom - kFooterGap;
    const double rows = metrics.blankHeight > 0 ? std::floor((bottom - FirstSlotY(metrics)) / RowHeight(metrics)) : 1;
    return rows < 1 ? 1 : ToInt32(rows);
}

// The room a page has for rows, in half lines of the font: a row of n lines takes 2n + 1 of
// them. Counted from the rows of one line a page holds, so that a grid of such rows pages as
// it always has; the rest of the page holds at most a line less than another such row.
int32_t HalfLinesPerPage(const PrinterMetrics& metrics) {
    const int32_t rows = RowsPerPage(metrics);
    const double bottom = metrics.printableHeight - kFooterAboveBottom - kFooterGap;
    const double rest = metrics.blankHeight > 0 ? (bottom - FirstSlotY(metrics) - rows * RowHeight(metrics)) * 2 / metrics.blankHeight : 0;
    return AddInt32(MulInt32(rows, 3), static_cast<int32_t>(std::clamp(std::floor(rest), 0.0, 2.0)));
}

bool RowHasText(const PrintableGrid& grid, int32_t row) {
    for (int32_t col = 0; col < grid.Cols(); ++col)
        if (grid.CellText(row, col).find_first_not_of(" \t\r\n") != std::string::npos) return true;
    return false;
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
// longest line of text needs to run on across them: `part` numbers those from 0 (-1 on the
// others).
struct Tile {
    int32_t firstCol = 0;
    int32_t endCol = 0;
    int32_t left = 0;
    int32_t part = -1;
};

// The room a text has on a page's width, between the cell's margins.
double PageRoom(const PrintableGrid& grid, const PrinterMetrics& metrics) {
    return metrics.printableWidth - 2.0 * grid.CellMargin();
}

// The pages across a column wider than a page needs: as many as the pieces of its longest line.
int32_t ColumnParts(const PrintableGrid& grid, int32_t col, int32_t rows, const PrinterMetrics& metrics,
                    const TwipsMetrics& measure) {
    qsizetype parts = 1;
    for (int32_t row = 0; row < rows; ++row)
        if (grid.ColumnSpan(row, col) <= 1)
            for (const QStringList& line : FittedLines(grid.CellText(row, col), PageRoom(grid, metrics), measure))
                parts = std::max(parts, line.size());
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

// A cell of a row as a tile prints it: its box across, in twips on the page, and the lines of
// its text (none where the tile holds none of it), each in the cell's alignment or from its
// left margin.
struct RowCell {
    double left = 0;
    double width = 0;
    QStringList lines;
    int16_t alignment = 0;
};

// The cells of the row on the tile. Each text keeps the grid's margin from both borders of its
// box and runs into no other cell: one too wide for its box goes on over further lines inside
// it. A cell spanning columns is one box, its text printed once across those of its columns the
// tile holds. In a column wider than a page each part's box is a page wide; a text that fits
// the first part prints there in its alignment, a longer one runs on across the parts, a piece
// on each, from its left margin.
std::vector<RowCell> TileRowCells(const PrintableGrid& grid, int32_t row, const Tile& tile, const PrinterMetrics& metrics,
                                  const TwipsMetrics& measure) {
    std::vector<RowCell> cells;
    const double margin = grid.CellMargin();
    for (int32_t col = 0; col < tile.endCol;) {
        const int32_t end = SpanEnd(grid, row, col);
        const int32_t first = std::max(col, tile.firstCol), last = std::min(end, tile.endCol);
        if (first < last) {
            RowCell& cell = cells.emplace_back();
            cell.left = tile.part < 0 ? ColumnsWidth(grid, 0, first) - tile.left : 0;
            cell.width = tile.part < 0 ? ColumnsWidth(grid, first, last) : metrics.printableWidth;
            cell.alignment = grid.CellAlignment(row, col);
            const std::string text = grid.CellText(row, col);
            if (tile.part < 0 || (end - col > 1 && tile.part == 0)) {
                // In its box, or, spanning columns one of them wider than a page, on the first part.
                cell.lines = FittedPieces(text, cell.width - 2 * margin, measure);
            } else if (end - col == 1) {
                // The lines that have ended before this part stand empty, so that the others
                // keep their places one under another.
                for (const QStringList& line : FittedLines(text, cell.width - 2 * margin, measure)) {
                    cell.lines << line.value(tile.part);
                    if (line.size() > 1) cell.alignment = 0;
                }
            }
        }
        col = end;
    }
    return cells;
}

// The lines a row takes: those of its cell with the most, on whichever tile, so that the row
// keeps one height across the pages.
int32_t RowLines(const PrintableGrid& grid, int32_t row, const std::vector<Tile>& tiles, const PrinterMetrics& metrics,
                 const TwipsMetrics& measure) {
    qsizetype lines = 1;
    for (const Tile& tile : tiles)
        for (const RowCell& cell : TileRowCells(grid, row, tile, metrics, measure)) lines = std::max(lines, cell.lines.size());
    return static_cast<int32_t>(lines);
}

// A row as a page down holds it: its top on the page and its lines from `firstLine`, `lines`
// of them; a row higher than a page is cut between its lines over the pages below. Row -1 is
// the gap of one row between the heading row and the others.
struct RowPiece {
    int32_t row = 0;
    int32_t firstLine = 0;
    int32_t lines = 1;
    double top = 0;
};

// The rows, page by page down: each row on the page it fits on whole, starting a new page
// where the last has no room left for it, and a row higher than a page from the last page on; the empty rows after the last row holding a text
// only while they share its page. So every page down ends at a row's end, the empty entry
// rows a plan grid ends in start no page of their own, and rows of one line page as they
// always have.
std::vector<std::vector<RowPiece>> PagesDown(const PrintableGrid& grid, const std::vector<Tile>& tiles, const PrinterMetrics& metrics,
                                             const TwipsMetrics& measure) {
    int32_t lastText = 0;
    for (int32_t row = grid.Rows() - 1; row > 0 && lastText == 0; --row)
        if (RowHasText(grid, row)) lastText = row;
    const int32_t room = HalfLinesPerPage(metrics);
    std::vector<std::vector<RowPiece>> pages(1);
    int32_t used = 0;  // the half lines the last page holds
    // Places the row's lines on the pages, a new page where the last has no room for the rest
    // of them; where `sharesPage`, only if they fit on the last.
    auto place = [&](int32_t row, int32_t lines, bool sharesPage) {
        for (int32_t first = 0; first < lines;) {
            const int32_t rest = lines - first;
            // A row higher than a page is cut in any case: it starts on the last page while a
            // line of it fits there, rather than leave that page's foot empty.
            const bool startsAPage = sharesPage || 2 * rest + 1 <= room || used + 3 > room;
            if (used > 0 && used + 2 * rest + 1 > room && startsAPage) {
                if (sharesPage) return false;
                pages.emplace_back();
                used = 0;
            }
            const int32_t piece = std::min(rest, std::max(1, (room - used - 1) / 2));
            pages.back().push_back({row, first, piece, FirstSlotY(metrics) + used * metrics.blankHeight / 2});
            used = AddInt32(used, AddInt32(MulInt32(piece, 2), 1));
            first += piece;
        }
        return true;
    };
    for (int32_t row = 0; row < grid.Rows(); ++row) {
        const bool afterLastText = row > lastText;
        if (afterLastText && row == 1 && used + 6 > room) break;
        if (row == 1) place(-1, 1, false);
        const int32_t lines = afterLastText ? 1 : RowLines(grid, row, tiles, metrics, measure);
        if (!place(row, lines, afterLastText)) break;
    }
    return pages;
}

// A cell as a page prints it: its box, and the lines of its text it holds with where each
// starts, in twips on the page.
struct PrintedCell {
    QRectF box;
    QStringList lines;
    std::vector<QPointF> starts;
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

// The cells of a page: the rows it holds down, on the tile across. A row's lines run down from
// a quarter line below its top, one line apart.
std::vector<PrintedCell> PageCells(const PrintableGrid& grid, const std::vector<RowPiece>& rows, const Tile& tile,
                                   const PrinterMetrics& metrics, const TwipsMetrics& measure) {
    std::vector<PrintedCell> cells;
    for (const RowPiece& piece : rows) {
        if (piece.row < 0) continue;
        for (const RowCell& rowCell : TileRowCells(grid, piece.row, tile, metrics, measure)) {
            PrintedCell& cell = cells.emplace_back();
            cell.box = QRectF(rowCell.left, piece.top, rowCell.width, RowHeight(metrics, piece.lines));
            for (int32_t line = piece.firstLine; line < piece.firstLine + piece.lines && line < rowCell.lines.size(); ++line) {
                const QString& text = rowCell.lines[line];
                cell.lines << text;
                cell.starts.emplace_back(TextStart(cell.box, rowCell.alignment, measure.Width(text), grid.CellMargin()),
                                         piece.top + metrics.blankHeight / 4 + (line - piece.firstLine) * metrics.blankHeight);
            }
        }
    }
    return cells;
}

bool HoldsText(const std::vector<PrintedCell>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const PrintedCell& cell) {
        return std::any_of(cell.lines.begin(), cell.lines.end(), [](const QString& line) { return !line.trimmed().isEmpty(); });
    });
}

// What a grid's print holds: the tiles across, the rows of each page down, and of the pages,
// numbered down first from 0, the ones printed: those holding a text (at least one page).
struct GridPages {
    std::vector<Tile> tiles;
    std::vector<std::vector<RowPiece>> rows;
    int16_t down = 0;
    int16_t across = 0;
    std::vector<int32_t> printed;
};

GridPages LayOutPages(const PrintableGrid& grid, const PrinterMetrics& metrics, const TwipsMetrics& measure) {
    if (ToInt32(metrics.printableHeight) == 0 || ToInt32(metrics.printableWidth) == 0)
        Raise(ErrorNumber::DivisionByZero, "Printing.GridPageCount");
    GridPages pages;
    pages.tiles = ColumnTiles(grid, metrics, grid.Rows(), measure);
    pages.rows = PagesDown(grid, pages.tiles, metrics, measure);
    pages.down = CheckedInt16(static_cast<int64_t>(pages.rows.size()));
    pages.across = CheckedInt16(static_cast<int64_t>(pages.tiles.size()));
    for (int32_t page = 0; page < MulInt16(pages.down, pages.across); ++page)
        if (HoldsText(PageCells(grid, pages.rows[static_cast<size_t>(page % pages.down)], pages.tiles[static_cast<size_t>(page / pages.down)], metrics, measure)))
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
    // The height of the rows the pages above hold.
    double above = 0;
    for (int32_t down = 0; down < p % pagesDown && down < static_cast<int32_t>(pages.rows.size()); ++down)
        for (const RowPiece& piece : pages.rows[static_cast<size_t>(down)]) above += RowHeight(metrics, piece.lines);
    yOffset = ToInt32(above);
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
            for (const PrintedCell& cell : PageCells(grid, layout.rows[static_cast<size_t>(page % layout.down)], tile, metrics, text)) {
                painter.drawRect(cell.box);
                for (qsizetype line = 0; line < cell.lines.size(); ++line)
                    if (!cell.lines[line].isEmpty()) print(cell.starts[line].x(), cell.starts[line].y(), cell.lines[line]);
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
