#pragma once

class QTableWidget;
class QWidget;

namespace qm {

// Window layouts are given in fixed places, drawn for other fonts than this platform's. These
// make every caption read whole with the fonts in use.

// Widens (and heightens) each label and button among the form's direct children whose caption
// needs more room than its place; the controls after a grown one in its row (or below it in
// its column) move along only as far as the grown one would overlap them, keeping columns
// aligned, and the form grows to hold everything. Call once the captions are set.
void FitCaptions(QWidget& form);

// Widens each column of the grid whose heading needs more room than the column gives; the
// columns to their right give the room back as far as their own headings allow.
void FitHeadings(QTableWidget& grid);

// The width a window needs for its title to read whole in its title bar: the title in a bold
// face of the window's font, and room for the bar's icon and buttons.
int TitleWidth(const QWidget& window);

// Widens the window as far as its title needs (a fixed-size window stays fixed at the new
// width). Call once the title is set.
void FitTitle(QWidget& window);

}  // namespace qm
