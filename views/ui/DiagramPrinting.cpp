#include "views/ui/DiagramPrinting.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "runtime/RuntimeError.h"
#include "runtime/ui/Printing.h"
#include "views/DiagramPages.h"

namespace qm {

namespace {

constexpr const char* kSource = "PrintDocument";

// Paints the drawing on the page with its point (x, y), in printer pixels, at the page's top-left
// corner, clipped to the part of the page given.
void PaintPart(QPainter& painter, const QFont& font, const PrintableDiagram& diagram, const QRect& part, int32_t x,
               int32_t y, double sx, double sy) {
    painter.save();
    painter.setClipRect(part);
    painter.translate(-x, -y);
    painter.scale(sx, sy);
    // The drawing's unit is the screen's pixel, in which its texts were measured (without a
    // screen GetPrinterScaling has raised).
    painter.setFont(PixelFont(font, QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    diagram.paint(painter);
    painter.restore();
}

void PrintPages(QPrinter& printer, QPainter& painter, const QFont& font, const PrintableDiagram& diagram) {
    if (!BeginPrinting(painter, printer))
        Raise(ErrorNumber::InvalidArgument, kSource, "The printer could not start the document.");
    double sx = 1, sy = 1;
    GetPrinterScaling(sx, sy);
    const int32_t pageWidth = printer.width(), pageHeight = printer.height();
    const int16_t count = diagram.pageCount(sx, sy, pageWidth, pageHeight);
    for (int16_t page = 1; page <= count; ++page) {
        if (page > 1 && !printer.newPage())
            Raise(ErrorNumber::InvalidArgument, kSource,
                  "The printer did not take page " + std::to_string(page) + " of " + std::to_string(count) + ".");
        int32_t x = 0, y = 0;
        diagram.pages().Origin(page, pageWidth, pageHeight, x, y);
        const int32_t heading = diagram.pages().RepeatedHeading(page);
        // The drawing below the page's heading band, then the band: the drawing's top, at the
        // page's left.
        PaintPart(painter, font, diagram, QRect(0, heading, pageWidth, pageHeight - heading), x, y, sx, sy);
        if (heading > 0) PaintPart(painter, font, diagram, QRect(0, 0, pageWidth, heading), x, 0, sx, sy);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        Raise(ErrorNumber::InvalidArgument, kSource, "The printer could not finish the document.");
}

}  // namespace

void PrintDiagram(QPrinter& printer, const QFont& font, const PrintableDiagram& diagram) {
    QPainter painter;
    try {
        PrintPages(printer, painter, font, diagram);
    } catch (...) {
        if (painter.isActive()) {
            printer.abort();
            painter.end();
        }
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        throw;
    }
}

}  // namespace qm
