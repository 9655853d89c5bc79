#pragma once

#include <cstdint>

namespace qm {

class TextGridWidget;

// Moves the highlight of a plan grid's week columns (week 1 in column `week1Col`) to the week
// CalendarTime / 5 + 1, the division truncated: `current` is the week highlighted so far (0 for
// none) and becomes the new one. Only those two columns are repainted; a week past the grid's
// last column highlights nothing.
void HiliteCurrentWeek(TextGridWidget& grid, int week1Col, int16_t& current, int16_t calendarTime);

}  // namespace qm
