#pragma once

class QValueAxis;

namespace qm {

// A value axis whose number format shows fewer decimals than its ticks step by repeats labels
// ("0, 1, 1, 2" over a range of 2). This sets the ticks of a whole-number range one unit apart
// where that gives distinct labels, and otherwise adds decimals to the format until they are.
// Call once the axis has its range, tick count and format.
void MakeLabelsDistinct(QValueAxis& axis);

}  // namespace qm
