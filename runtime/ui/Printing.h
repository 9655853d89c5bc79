#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace qm {

class Printable;
class PrintableGrid;

// The program's one printer, which the page-setup and print dialogs configure and every window
// prints on. Positions and sizes of the helpers below are in twips (1/1440 inch).
QPrinter& CurrentPrinter();
// The font plain texts print in.
QFont PrinterFont();
// The font sized in pixels of the given resolution (pixels per inch), for a painter scaled so
// that its unit is such a pixel: text drawn with it has the font's size on paper and measures
// as drawn. A font sized in points would be sized for the device's pixels and scaled again.
QFont PixelFont(const QFont& font, double pixelsPerInch);

// What the paging arithmetic needs of the printer, in twips.
struct PrinterMetrics {
    double printableWidth = 0;
    double printableHeight = 0;
    double blankHeight = 0;  // the text height of one blank in the font printed with
};
PrinterMetrics MetricsOf(QPrinter& printer, const QFont& font);

// Begins a print job on the printer, its painter untransformed. The printer's engine outlives
// each job and keeps the last job's transformation until a painter changes its own: a clip set
// before that would be placed at the last job's scale. False when the printer cannot start.
bool BeginPrinting(QPainter& painter, QPrinter& printer);

// The ratio between two resolutions (pixels per inch), the larger over the smaller, so at least 1.
// A resolution of 0 is a division by zero.
void PrinterScaling(double screenX, double screenY, double printerX, double printerY, double& horizontal,
                    double& vertical);
// The same for the screen and CurrentPrinter().
void GetPrinterScaling(double& horizontal, double& vertical);

// The pages a grid prints on. Its tiles: down, as many as its printed rows need when each page
// holds the whole rows that fit between its title and its page number (at least one; a row
// higher than a page is cut between its lines); across, as many as its columns need when each
// page holds the whole columns that fit in its width (at least one), and a column wider than a
// page the pages its longest line of text needs to run on across them. Empty rows after the
// last row holding a text are not printed where they would start a page of their own. Of the
// pagesDown x pagesAcross tiles only those holding a cell's text are printed (at least one):
// the result.
int16_t GridPageCount(const PrintableGrid& grid, const PrinterMetrics& metrics, int16_t& pagesAcross,
                      int16_t& pagesDown);
// The offset of a tile, numbered down first from 1: across, the grid's x at its left edge;
// down, the height of the rows on the tiles above it. A tile beyond the tiles across is an error.
void GridPageOffset(const PrintableGrid& grid, int16_t page, int16_t pagesAcross, int16_t pagesDown,
                    const PrinterMetrics& metrics, int32_t& xOffset, int32_t& yOffset);
// Prints the grid as boxed cells with a centred title and "Page n" on every page; each page
// shows its tile of the grid, the heading row on the top tiles, and a tile holding no cell's
// text is no page. A row prints whole on one page of its tile, between the title and the page
// number, and a column whole on one tile across, so no text is cut at a page's edge; a column
// wider than a page is cut into parts a page wide, and a text longer than the first part runs
// on from page to page across them, each piece from the left margin. The empty rows a grid
// ends in print only on the page of its last row holding a text. A cell spanning columns is
// one box, its text printed once across those of its columns a page holds. Texts print in the
// grid's font and keep its margin, so a text reads as on the screen; a text too wide for its
// cell goes on over further lines inside it, in its alignment, and its row grows a line for
// each line more, its other cells with it: nothing a cell holds is left off the paper. Rows
// of texts that fit keep the fixed height of 1.5 lines. Run-on texts break between words,
// after a comma or after a hyphen; only a word wider than its room breaks between letters.
// A tab prints as a blank, measured as drawn. A text holding line breaks prints its lines one
// under another, each set in by the blanks the text starts with; in a column wider than a page
// each of its lines runs on across the pages, the lines one under another on every page.
// Stops silently at the first failure (a failing printer, sizes beyond the 32-bit range),
// discarding the job.
void PrintGrid(QPrinter& printer, const PrintableGrid& grid, const QString& title);

// Prints a plain text on as many pages as it needs. False when the printer failed.
bool PrintText(QPrinter& printer, const QString& text, const QFont& font);

// Runs a printer dialog on CurrentPrinter() and tells whether the learner confirmed it. The
// program shows Qt's dialogs; tests put their own answer here.
enum class PrinterDialog { PageSetup, Print };
using PrinterDialogRunner = std::function<bool(PrinterDialog kind, QPrinter& printer, QWidget* owner, int32_t flags)>;
void SetPrinterDialogRunner(PrinterDialogRunner runner);

// The page-setup dialog; the choice is kept for later printing.
void ShowPrinterSetup(QWidget* owner);
// Print dialog flag: no "Selection" choice.
inline constexpr int32_t PrintNoSelection = 0x4;
// The print dialog, offering the orientation of the active window when it is printable (else
// the printer's). True when the learner confirmed; a cancel leaves the printer as it was.
bool ShowPrinter(QWidget* owner, int32_t flags, const Printable* active);

}  // namespace qm
