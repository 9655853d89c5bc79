/*
 * Implements the scroll-area base of the diagram controls. SetProject binds the subclass's drawing
 * and listens to its sizing event. CalcPageSize fetches the page size, and Layout turns it into
 * scroll-bar ranges. paintEvent shifts the painter by the scroll offset, hands the visible canvas
 * area to PaintView, and then inverts the highlighted item. Mouse events map viewport points to
 * canvas points through the same offset and drive the pointer's press, move and release state.
 * Handlers run inside Trap under the module's name, and a paint failure is reported later from a
 * zero-delay timer, outside the paint.
 */
#include "views/ui/DiagramCtl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "runtime/ErrorTrap.h"
#include "runtime/ui/Printing.h"
#include "simulation/Project.h"
#include "views/ScrollRange.h"
#include "views/ui/DrawingFailure.h"
#include "views/ui/PropertiesCursor.h"
#include "views/ui/frmTaskInfo.h"

namespace qm {

namespace {

void Apply(QScrollBar& bar, const ScrollRange& range) {
    bar.setRange(0, range.maximum);
    bar.setSingleStep(range.singleStep);
    bar.setPageStep(range.pageStep);
    bar.setEnabled(range.enabled);
}

}  // namespace

DiagramCtl::DiagramCtl(const char* name, const char* module, QWidget* parent)
    : QAbstractScrollArea(parent), module_(module) {
    // For a name N, the viewport is named pbNPort and the bars hsbN and vsbN. portName_ also heads
    // the handler names passed to Trap.
    const std::string prefix = std::string("pb") + name;
    portName_ = prefix + "Port";
    viewport()->setObjectName(QString::fromStdString(portName_));
    horizontalScrollBar()->setObjectName(QString("hsb") + name);
    verticalScrollBar()->setObjectName(QString("vsb") + name);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A small, narrow face: three workers' names fit the four lines under a box.
    QFont small = font();
    small.setPointSizeF(8);
    small.setStretch(QFont::SemiCondensed);
    setFont(small);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // The view is never narrower or lower than 300 twips.
    setMinimumSize(ScrollRange::MinimumView + verticalScrollBar()->sizeHint().width(),
                   ScrollRange::MinimumView + horizontalScrollBar()->sizeHint().height());
    // Sets the bars up for the starting page size before any project is bound.
    Layout();
}

DiagramCtl::~DiagramCtl() { Unbind(); }

void DiagramCtl::Unbind() {
    if (sizingEvent_) sizingEvent_->Disconnect(sizingToken_);
    sizingEvent_ = nullptr;
    project_ = nullptr;
}

void DiagramCtl::SetProject(Project* project) {
    // Unbinding first means a repeated SetProject leaves the old project's event before joining
    // the new one. A null project still binds the drawing and re-sizes, but connects to no event.
    Unbind();
    BindDrawing(project);
    project_ = project;
    if (project_) {
        sizingEvent_ = &SizingEvent(*project_);
        // CalcPageSize runs inside Trap, so an error raised while re-sizing is handled there
        // rather than passing back into the event that raised it.
        sizingToken_ = sizingEvent_->Connect([this] { Trap(module_, "Project_Change", [&] { CalcPageSize(); }); });
    }
    CalcPageSize();
}

void DiagramCtl::CalcPageSize() {
    PageSize(pageWidth_, pageHeight_);
    // Each sizing opens a new round in which one paint failure may be reported.
    ++sizings_;
    Layout();
}

void DiagramCtl::Layout() {
    Apply(*horizontalScrollBar(), ScrollRange::For(pageWidth_, viewport()->width()));
    Apply(*verticalScrollBar(), ScrollRange::For(pageHeight_, viewport()->height()));
    viewport()->update();
}

QPointF DiagramCtl::ScrollOffset() const {
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void DiagramCtl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Trap(module_, "UserControl_Resize", [&] { Layout(); });
}

void DiagramCtl::scrollContentsBy(int, int) { viewport()->update(); }

void DiagramCtl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The background is cleared even when there is nothing to paint.
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!project_ || !CanPaint()) return;
    const QPointF offset = ScrollOffset();
    // After this, PaintView draws in canvas units. The area it gets is the viewport's size placed
    // at the scroll offset.
    painter.translate(-offset);
    painter.setFont(font());
    std::optional<RuntimeError> failure;
    try {
        failure = PaintView(painter, QRectF(offset, QSizeF(viewport()->size())));
    } catch (const std::exception& error) {
        failure = DrawingFailure(error, "the diagram");
    }
    // The highlight is XOR-filled after the drawing, with clipping off, so clips left by the
    // subclass cannot cut it.
    if (const auto item = pointer_.Highlighted()) {
        painter.setClipping(false);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(ItemRect(*item), Qt::white);
    }
    if (failure) ReportPaintFailure(*failure);
}

void DiagramCtl::ReportPaintFailure(const RuntimeError& failure) {
    // Repaints within the same sizing do not report again.
    if (reportedSizing_ == sizings_) return;
    reportedSizing_ = sizings_;
    // The failure is copied into the lambda and handled after the paint returns.
    QTimer::singleShot(0, this, [this, failure] { HandleError(failure, module_, portName_ + "_Paint"); });
}

std::optional<int32_t> DiagramCtl::Track(QMouseEvent* event) {
    // The canvas point, so hit tests match what is drawn at any scroll position.
    lastPoint_ = event->position() + ScrollOffset();
    return HitAt(lastPoint_);
}

void DiagramCtl::mouseMoveEvent(QMouseEvent* event) {
    Trap(module_, portName_ + "_MouseMove", [&] {
        const auto hit = Track(event);
        if (hit) viewport()->setCursor(PropertiesCursor());
        else viewport()->unsetCursor();
        const auto before = pointer_.Highlighted();
        pointer_.Move(hit);
        // The view is repainted only when the highlight moves.
        if (pointer_.Highlighted() != before) viewport()->update();
    });
}

void DiagramCtl::mousePressEvent(QMouseEvent* event) {
    Trap(module_, portName_ + "_MouseDown", [&] {
        pointer_.Press(Track(event));
        viewport()->update();
    });
}

void DiagramCtl::mouseReleaseEvent(QMouseEvent* event) {
    Trap(module_, portName_ + "_MouseUp", [&] {
        const auto open = pointer_.Release(Track(event));
        viewport()->update();
        // The dialog opens only when the release yields an item and a project is bound.
        if (open && project_) ShowTaskInfo(window(), *project_, TaskIdOf(*open));
    });
}

void DiagramCtl::PrintDocument() { PrintDocument(CurrentPrinter()); }

void DiagramCtl::PrintDocument(QPrinter& printer) {
    Trap(module_, "PrintDocument", [&] { PrintDiagram(printer, font(), Printable()); });
}

}  // namespace qm
