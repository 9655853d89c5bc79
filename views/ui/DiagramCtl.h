#pragma once

#include <QAbstractScrollArea>
#include <QPointF>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Event.h"
#include "runtime/RuntimeError.h"
#include "views/DiagramPointer.h"
#include "views/ui/DiagramPrinting.h"

class QPrinter;

namespace qm {

class Project;

// What the two diagram controls share: a canvas as large as the whole drawing, seen through a
// view with two scroll bars; the project's event that re-sizes it; the pointer's highlight and
// the task information dialog on release; paged printing. The drawing object and its painting
// are the subclass's.
class DiagramCtl : public QAbstractScrollArea {
    Q_OBJECT
public:
    ~DiagramCtl() override;

    // Keeps the project and re-sizes on its event; the subclass hands the project to its drawing.
    void SetProject(Project* project);
    Project* GetProject() const { return project_; }
    // Prints the drawing on the program's printer (or the one given) page after page. A failure
    // abandons the job and goes to the central error handler.
    void PrintDocument();
    void PrintDocument(QPrinter& printer);
    // Asks the drawing for its size and lays the view out for it.
    void CalcPageSize();
    QSize PageSizePixels() const { return QSize(pageWidth_, pageHeight_); }
    // The highlighted item of the pointer (a box, a row), drawn inverted.
    std::optional<int32_t> Highlighted() const { return pointer_.Highlighted(); }

protected:
    DiagramCtl(const char* name, const char* module, QWidget* parent);

    // The subclass's drawing.
    virtual void BindDrawing(Project* project) = 0;
    virtual Event<>& SizingEvent(Project& project) = 0;
    virtual bool CanPaint() const = 0;
    virtual void PageSize(int32_t& width, int32_t& height) const = 0;
    // Paints the canvas area in view (canvas units) on a painter placed at the canvas origin.
    virtual std::optional<RuntimeError> PaintView(QPainter& painter, const QRectF& area) = 0;
    virtual PrintableDiagram Printable() = 0;
    // The item at a canvas point and its rectangle, and the task it opens.
    virtual std::optional<int32_t> HitAt(QPointF point) const = 0;
    virtual QRectF ItemRect(int32_t item) const = 0;
    virtual std::string TaskIdOf(int32_t item) const = 0;

    QPointF ScrollOffset() const;
    const char* Module() const { return module_; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Layout();
    void Unbind();
    // Records the pointer's place and answers the item under it.
    std::optional<int32_t> Track(QMouseEvent* event);
    void ReportPaintFailure(const RuntimeError& failure);

    const char* module_;
    std::string portName_;
    Project* project_ = nullptr;
    // The project's event the control re-sizes on, kept so that the destructor can leave it.
    Event<>* sizingEvent_ = nullptr;
    Event<>::Token sizingToken_ = 0;
    int32_t pageWidth_ = 100 / 15;
    int32_t pageHeight_ = 100 / 15;
    DiagramPointer pointer_;
    QPointF lastPoint_;
    // A paint failure is reported once per sizing (each rebuild or week), outside the paint.
    int32_t sizings_ = 0;
    int32_t reportedSizing_ = -1;
};

}  // namespace qm
