#include "views/ui/ReportChart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "runtime/RuntimeError.h"
#include "runtime/ui/Printing.h"
#include "views/ui/DistinctAxisLabels.h"

namespace qm {

namespace {

constexpr int32_t kPrinterError = 482;
// The lowest chart, in lines of its font, whose titles and labels all read whole, one line of
// legend included.
constexpr int kReadableLines = 18;
// The narrowest chart, in lines of its font, whose week labels (upright) and value labels read
// whole.
constexpr int kReadableWidthLines = 32;
// The most height, in lines of its font, the view asks of the window for a long legend: about
// what the reports window has on a 1024 x 768 screen. A chart that needs more scrolls.
constexpr int kMostLines = 30;
// The room the charts keep on each side of an axis label, in pixels.
constexpr double kLabelPadding = 4.0;
// The chart's margin on each side, the room between the plot's labels and the legend, between
// a legend entry's key and its name and between the legend's columns, in pixels.
constexpr int kChartMargin = 4;
constexpr double kLegendGap = 4.0;
constexpr double kKeyGap = 4.0;
constexpr double kColumnGap = 16.0;
// A legend key's length, in lines of the chart's font.
constexpr double kKeyLines = 2.5;

// The hues a chart's series are drawn in, one per series before any repeats: the five the chart
// theme gives its first five series, then five more told apart from them and from each other.
constexpr QRgb kHues[] = {0x209fdf, 0x99ca53, 0xf6a625, 0x6d5fd5, 0xbf593e,
                          0xd81b60, 0x00897b, 0x424242, 0x9e9d24, 0x8d6e63};
constexpr Qt::PenStyle kLineStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
enum class PointShape { Circle, Square, Triangle, Diamond, InvertedTriangle };
constexpr PointShape kPointShapes[] = {PointShape::Circle, PointShape::Square, PointShape::Triangle, PointShape::Diamond,
                                       PointShape::InvertedTriangle};
constexpr int kHueCount = std::size(kHues);
constexpr int kStyleCount = std::size(kLineStyles);
constexpr int kShapeCount = std::size(kPointShapes);
// The width of a series' line in pixels, as the chart theme draws it.
constexpr double kLineWidth = 2.0;
// A point's marker is drawn this many times finer than its size, so that it prints sharp.
constexpr int kMarkerDetail = 4;

// How the series at the index is drawn: a pen and a point shape no other series of its chart
// has. The hues come first; once they have run out the line styles change, then the point
// shapes, then the lines grow a pixel wider for each round of all of those.
struct SeriesLook {
    QPen pen;
    PointShape shape = PointShape::Circle;
};

SeriesLook LookOf(qsizetype index) {
    const qsizetype combinations = kHueCount * kStyleCount * kShapeCount;
    QPen pen(QColor(kHues[index % kHueCount]));
    pen.setStyle(kLineStyles[index / kHueCount % kStyleCount]);
    pen.setWidthF(kLineWidth + static_cast<double>(index / combinations));
    return {pen, kPointShapes[index / (kHueCount * kStyleCount) % kShapeCount]};
}

// The marker of a series' points: its shape, filled in its colour and edged a shade darker.
QImage PointMarker(PointShape shape, const QColor& colour, double size) {
    const int pixels = std::max(1, static_cast<int>(std::ceil(size * kMarkerDetail)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(), kMarkerDetail));
    painter.setBrush(colour);
    const QRectF box = QRectF(0, 0, pixels, pixels).adjusted(kMarkerDetail, kMarkerDetail, -kMarkerDetail, -kMarkerDetail);
    const QPointF c = box.center();
    switch (shape) {
    case PointShape::Circle: painter.drawEllipse(box); break;
    case PointShape::Square: painter.drawRect(box.adjusted(box.width() / 8, box.height() / 8, -box.width() / 8, -box.height() / 8)); break;
    case PointShape::Triangle: painter.drawPolygon(QPolygonF{{c.x(), box.top()}, box.bottomRight(), box.bottomLeft()}); break;
    case PointShape::Diamond: painter.drawPolygon(QPolygonF{{c.x(), box.top()}, {box.right(), c.y()}, {c.x(), box.bottom()}, {box.left(), c.y()}}); break;
    case PointShape::InvertedTriangle: painter.drawPolygon(QPolygonF{box.topLeft(), box.topRight(), {c.x(), box.bottom()}}); break;
    }
    return image;
}

// A label's width as the chart measures it before cutting it to "...": laid out as a text item
// whose document keeps half a pixel on each side.
double LabelWidth(const QFont& font, const QString& label) {
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(0.5);
    item.setFont(font);
    item.setHtml(label);
    return item.boundingRect().width();
}

}  // namespace

// A legend entry's key: a short stretch of its series' line with one of its points in the
// middle, drawn with the series' own pen and marker.
class LegendKey : public QGraphicsItem {
public:
    LegendKey(const QPen& pen, const QImage& marker, double markerSize, QGraphicsItem* parent)
        : QGraphicsItem(parent), pen_(pen), marker_(marker), markerSize_(markerSize) {}

    void SetRect(const QRectF& rect) {
        prepareGeometryChange();
        rect_ = rect;
    }
    QRectF boundingRect() const override {
        const double bleed = pen_.widthF() / 2 + 1;
        return rect_.adjusted(-bleed, -bleed, bleed, bleed);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setPen(pen_);
        painter->drawLine(QLineF(rect_.left(), rect_.center().y(), rect_.right(), rect_.center().y()));
        const QSizeF size(markerSize_, markerSize_);
        painter->drawImage(QRectF(rect_.center() - QPointF(size.width(), size.height()) / 2, size), marker_);
    }

private:
    QPen pen_;
    QImage marker_;
    double markerSize_;
    QRectF rect_;
};

ReportChart::ReportChart(const char* name, const QString& axisTitle, const QString& labelFormat, QWidget* parent)
    : QChartView(parent), axisTitle_(axisTitle), labelFormat_(labelFormat) {
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    // Lower than this, the chart squeezes its axes and cuts their titles and labels short:
    // the value axis's title runs along the plot, the week labels may stand upright below it,
    // the legend takes a line under them.
    setMinimumSize(20, kReadableLines * fontMetrics().height());
    // The chart's own legend cuts names short and leaves out those it has no room for: the
    // chart draws its own under the plot.
    chart()->legend()->hide();
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    legend_ = new QGraphicsRectItem(chart());
    legend_->setPen(Qt::NoPen);
    connect(chart(), &QChart::plotAreaChanged, this, [this] { FitWeekLabels(); });
}

const QGraphicsItem& ReportChart::Legend() const { return *legend_; }

double ReportChart::MarkerSize() const { return std::round(fontMetrics().height() * 0.5); }

void ReportChart::FitWeekLabels() {
    auto* weeks = qobject_cast<QBarCategoryAxis*>(chart()->axes(Qt::Horizontal).value(0));
    if (!weeks || weeks->count() == 0) return;
    // The chart shares the axis's width between the ticks of its categories and two more, one
    // at either end, and keeps its label padding on both sides of each label's share.
    const double room = chart()->plotArea().width() / (weeks->count() + 2) - 2 * kLabelPadding;
    const int angle = widestWeekLabel_ <= room ? 0 : -90;
    if (weeks->labelsAngle() != angle) weeks->setLabelsAngle(angle);
}

void ReportChart::MakeLegend(const QStringList& names) {
    for (const LegendEntry& entry : entries_) {
        delete entry.key;
        delete entry.name;
    }
    entries_.clear();
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QList<QAbstractSeries*> lines = chart()->series();
    for (qsizetype index = 0; index < lines.size() && index < names.size(); ++index) {
        const auto* line = qobject_cast<QLineSeries*>(lines[index]);
        if (!line) continue;
        LegendEntry& entry = entries_.emplace_back();
        entry.key = new LegendKey(line->pen(), line->lightMarker(), line->markerSize(), legend_);
        entry.name = new QGraphicsTextItem(legend_);
        entry.name->document()->setDocumentMargin(1);
        entry.name->document()->setDefaultTextOption(wrapping);
        entry.name->setFont(font());
        entry.name->setPlainText(names[index]);
    }
}

QMarginsF ReportChart::CardMargins() const {
    QMarginsF margins;
    if (const QGraphicsLayout* layout = chart()->layout()) {
        qreal left = 0, top = 0, right = 0, bottom = 0;
        layout->getContentsMargins(&left, &top, &right, &bottom);
        margins = QMarginsF(left, top, right, bottom);
    }
    return margins;
}

double ReportChart::LayOutLegend(double width) {
    if (entries_.empty()) return 0;
    const double line = fontMetrics().height();
    const double keyLength = std::round(line * kKeyLines);
    const QMarginsF card = CardMargins();
    const double room = std::max(1.0, width - card.left() - card.right() - 2.0 * kChartMargin);
    std::vector<double> entryWidths;
    for (const LegendEntry& entry : entries_) {
        entry.name->setTextWidth(-1);
        entryWidths.push_back(keyLength + kKeyGap + entry.name->boundingRect().width());
    }
    // The entries run down the columns, each column as wide as its widest entry: as many
    // columns as fit side by side. In one column a name wider than the legend wraps.
    const size_t count = entries_.size();
    auto columnWidths = [&](size_t columns) {
        const size_t rows = (count + columns - 1) / columns;
        std::vector<double> widths((count + rows - 1) / rows, 0.0);
        for (size_t index = 0; index < count; ++index)
            widths[index / rows] = std::min(room, std::max(widths[index / rows], entryWidths[index]));
        return widths;
    };
    auto used = [](const std::vector<double>& widths) {
        double total = (widths.size() - 1) * kColumnGap;
        for (const double columnWidth : widths) total += columnWidth;
        return total;
    };
    size_t columns = count;
    while (columns > 1 && used(columnWidths(columns)) > room) --columns;
    const std::vector<double> widths = columnWidths(columns);
    const size_t rows = (count + columns - 1) / columns;
    std::vector<double> lefts{(room - used(widths)) / 2};
    for (size_t column = 1; column < widths.size(); ++column) lefts.push_back(lefts.back() + widths[column - 1] + kColumnGap);
    std::vector<double> rowHeights(rows, 0.0);
    for (size_t index = 0; index < count; ++index) {
        const double nameWidth = std::max(1.0, widths[index / rows] - keyLength - kKeyGap);
        if (entries_[index].name->boundingRect().width() > nameWidth) entries_[index].name->setTextWidth(nameWidth);
        rowHeights[index % rows] = std::max(rowHeights[index % rows], entries_[index].name->boundingRect().height());
    }
    for (size_t index = 0; index < count; ++index) {
        const LegendEntry& entry = entries_[index];
        double top = 0;
        for (size_t row = 0; row < index % rows; ++row) top += rowHeights[row];
        const double left = lefts[index / rows];
        entry.name->setPos(left + keyLength + kKeyGap, top);
        const double keyHeight = MarkerSize();
        entry.key->SetRect(QRectF(left, top + (std::min(entry.name->boundingRect().height(), line + 2) - keyHeight) / 2, keyLength, keyHeight));
    }
    double height = 0;
    for (const double rowHeight : rowHeights) height += rowHeight;
    legend_->setRect(0, 0, room, height);
    return height;
}

double ReportChart::LeastHeight(double width) {
    const double legend = LayOutLegend(width);
    return (kReadableLines - 1) * fontMetrics().height() + (legend > 0 ? kLegendGap + legend : 0);
}

void ReportChart::ResizeChart(const QSizeF& size) {
    const double legend = LayOutLegend(size.width());
    const int below = static_cast<int>(std::ceil(legend > 0 ? legend + kLegendGap : 0));
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin + below));
    chart()->resize(size);
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
    // The legend stands in the room the plot leaves it, on the chart's background.
    const QMarginsF card = CardMargins();
    legend_->setPos(card.left() + kChartMargin, chart()->size().height() - card.bottom() - kChartMargin - legend);
}

void ReportChart::FitChartToView() {
    const QSize view = size();
    const bool scrolls = LeastHeight(view.width()) > view.height();
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    const double width = std::max(1, view.width() - bar);
    ResizeChart(QSizeF(width, std::max<double>(view.height(), LeastHeight(width))));
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setSceneRect(chart()->geometry());
}

void ReportChart::resizeEvent(QResizeEvent* event) {
    // The chart view's own handling would take the chart's least size, which grows with the
    // room kept for the legend, for the view's and grow the view past its window at once: the
    // view keeps the least size it asked for and sizes the chart itself.
    QGraphicsView::resizeEvent(event);
    FitChartToView();
}

void ReportChart::Fill(const ChartTable& table) {
    QChart* target = chart();
    target->removeAllSeries();
    for (QAbstractAxis* axis : target->axes()) {
        target->removeAxis(axis);
        delete axis;
    }
    auto* weeks = new QBarCategoryAxis;
    for (const std::string& label : table.labels) weeks->append(QString::fromStdString(label));
    auto* values = new QValueAxis;
    values->setTitleText(axisTitle_);
    values->setLabelFormat(labelFormat_);
    target->addAxis(weeks, Qt::AlignBottom);
    target->addAxis(values, Qt::AlignLeft);

    double low = 0, high = 0;
    QStringList names;
    for (const ChartColumn& column : table.columns) {
        const SeriesLook look = LookOf(names.size());
        names << QString::fromStdString(column.name);
        auto* line = new QLineSeries;
        // Qt Charts lays its legend's entries out as HTML even while the legend is hidden; a
        // name (a defect pool's, from the scenario) is shown as it is, and nothing it names read.
        line->setName(names.back().toHtmlEscaped());
        // A single week's value shows as its point.
        line->setPointsVisible(true);
        for (int32_t row = 0; row < ChartRows; ++row) {
            if (!column.values[row]) continue;
            line->append(row, *column.values[row]);
            low = std::min(low, *column.values[row]);
            high = std::max(high, *column.values[row]);
        }
        target->addSeries(line);
        // Set once the chart's theme has given the series its own.
        line->setPen(look.pen);
        line->setMarkerSize(MarkerSize());
        line->setLightMarker(PointMarker(look.shape, look.pen.color(), MarkerSize()));
        line->attachAxis(weeks);
        line->attachAxis(values);
    }
    // A little room above the highest point, so that it does not sit on the chart's edge.
    values->setRange(low, high > low ? high + (high - low) * 0.05 : low + 1);
    values->applyNiceNumbers();
    MakeLabelsDistinct(*values);
    // Measured once here, in the font the chart gave the axis, rather than at every resize.
    widestWeekLabel_ = 0;
    for (const QString& label : weeks->categories())
        widestWeekLabel_ = std::max(widestWeekLabel_, LabelWidth(weeks->labelsFont(), label));
    FitWeekLabels();
    MakeLegend(names);
    // The view asks for the height its legend needs at the narrowest width its texts read
    // whole at, within what a small screen's window has room for.
    const int line = fontMetrics().height();
    setMinimumHeight(static_cast<int>(std::ceil(std::min(LeastHeight(kReadableWidthLines * line), double(kMostLines * line)))));
    FitChartToView();
}

void ReportChart::Print(QPrinter& printer) {
    QPainter painter;
    if (!BeginPrinting(painter, printer)) Raise(kPrinterError, "frmReports.PrintChart", "The printer could not start the page.");
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double resolution = printer.resolution();
    const QRectF target(0, 0, std::max(1.0, page.width() - resolution), std::max(1.0, page.height() - resolution));
    // The chart is laid out at the page's size in the screen's pixels, which its fonts are sized
    // for, and scaled onto the page, so that its texts print at their size on the screen. On a
    // page too small for them to read whole it is laid out at the smallest size they do, and
    // printed smaller: the legend's names too.
    const double line = fontMetrics().height();
    QSizeF layout(target.size() * logicalDpiX() / resolution);
    layout *= std::max(1.0, kReadableWidthLines * line / layout.width());
    layout *= std::max(1.0, LeastHeight(layout.width()) / layout.height());

    ResizeChart(layout);
    scene()->render(&painter, target, QRectF(chart()->pos(), layout));
    FitChartToView();
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        printer.abort();
        Raise(kPrinterError, "frmReports.PrintChart", "The printer could not print the chart.");
    }
}

}  // namespace qm
