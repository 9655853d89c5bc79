#pragma once

#include <QFont>
#include <cstdint>
#include <functional>

class QPainter;
class QPrinter;

namespace qm {

class DiagramPages;

// What a diagram offers to the printing loop, in its own units (screen pixels): the pages it
// needs for scale factors sx, sy and a page in printer pixels, and a painting of the whole
// drawing on a painter already scaled to diagram units and clipped to one page.
struct PrintableDiagram {
    std::function<int16_t(double sx, double sy, int32_t pageWidth, int32_t pageHeight)> pageCount;
    std::function<const DiagramPages&()> pages;
    std::function<void(QPainter& painter)> paint;
};

// Prints the diagram page after page, down the drawing first, then across. Each page is the
// whole drawing scaled by the printer scaling, shifted by the page's origin and clipped to the
// page; a new page is started only between pages. Any failure ends the painter, aborts the job,
// removes a half-written PDF file, and is raised to the caller.
void PrintDiagram(QPrinter& printer, const QFont& font, const PrintableDiagram& diagram);

}  // namespace qm
