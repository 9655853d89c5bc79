#include "views/ui/ReportChart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "runtime/RuntimeError.h"
#include "runtime/ui/Printing.h"
#include "views/ui/DistinctAxisLabels.h"

namespace qm {

namespace {

constexpr int32_t kPrinterError = 482;
// The lowest chart, in lines of its font, whose titles and labels all read whole.
constexpr int kReadableLines = 18;
// The narrowest chart, in lines of its font, whose week labels (upright), value labels and
// legend all read whole.
constexpr int kReadableWidthLines = 32;
// The widest chart, in lines of its font, whose legend stands below the plot: about the
// reports window's usual width.
constexpr int kLegendBelowWidthLines = 40;
// The room the charts keep on each side of an axis label, in pixels.
constexpr double kLabelPadding = 4.0;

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

ReportChart::ReportChart(const char* name, const QString& axisTitle, const QString& labelFormat, QWidget* parent)
    : QChartView(parent), axisTitle_(axisTitle), labelFormat_(labelFormat) {
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    // Lower than this, the chart squeezes its axes and cuts their titles and labels short:
    // the value axis's title runs along the plot, the week labels may stand upright below it,
    // the legend takes a line under them.
    setMinimumSize(20, kReadableLines * fontMetrics().height());
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    connect(chart(), &QChart::plotAreaChanged, this, [this] { FitWeekLabels(); });
}

void ReportChart::FitWeekLabels() {
    auto* weeks = qobject_cast<QBarCategoryAxis*>(chart()->axes(Qt::Horizontal).value(0));
    if (!weeks || weeks->count() == 0) return;
    // The chart shares the axis's width between the ticks of its categories and two more, one
    // at either end, and keeps its label padding on both sides of each label's share.
    const double room = chart()->plotArea().width() / (weeks->count() + 2) - 2 * kLabelPadding;
    const int angle = widestWeekLabel_ <= room ? 0 : -90;
    if (weeks->labelsAngle() != angle) weeks->setLabelsAngle(angle);
}

void ReportChart::ResizeChart(const QSizeF& size) {
    chart()->resize(size);
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
}

bool ReportChart::LegendReadsWhole() const {
    const QLegend* legend = chart()->legend();
    QStringList shown;
    for (const QGraphicsItem* item : scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && legend->isAncestorOf(text))
            shown << text->toPlainText();
    return std::all_of(legendNames_.begin(), legendNames_.end(), [&](const QString& name) { return shown.contains(name); });
}

int ReportChart::LeastLegendWidth(double height) {
    // The legend cuts its names short where the chart is too narrow for them: the narrowest
    // width that shows them whole, by halving the range.
    int low = 0, high = 4 * kReadableWidthLines * fontMetrics().height();
    for (const QString& name : legendNames_) high += fontMetrics().horizontalAdvance(name) + 2 * fontMetrics().height();
    while (low + 1 < high) {
        const int middle = (low + high) / 2;
        ResizeChart(QSizeF(middle, height));
        if (QGraphicsLayout* entries = chart()->legend()->layout()) entries->activate();
        (LegendReadsWhole() ? high : low) = middle;
    }
    return high;
}

void ReportChart::FitLegendWidth(const QStringList& names) {
    if (names == legendNames_) return;
    legendNames_ = names;
    // A view not shown yet has not sized its chart: the chart is laid out again at the size
    // the view will give it.
    const QSizeF shown = chart()->size().isEmpty() ? QSizeF(contentsRect().size()) : chart()->size();
    const double height = std::max(shown.height(), double(minimumHeight()));
    // The names stand side by side below the plot while that keeps the chart within a
    // window's usual width; more or longer names stand one under another at the plot's right,
    // so that the window still fits the screen.
    chart()->legend()->setAlignment(Qt::AlignBottom);
    legendWidth_ = LeastLegendWidth(height);
    if (legendWidth_ > kLegendBelowWidthLines * fontMetrics().height()) {
        chart()->legend()->setAlignment(Qt::AlignRight);
        // Beside the legend the plot keeps the width its week labels need to read whole.
        ResizeChart(QSizeF(LeastLegendWidth(height), height));
        const int atTheRight = kReadableWidthLines * fontMetrics().height() + static_cast<int>(std::ceil(chart()->legend()->geometry().width()));
        // A name too long to stand beside the plot reads whole only below it.
        if (atTheRight < legendWidth_) legendWidth_ = atTheRight;
        else chart()->legend()->setAlignment(Qt::AlignBottom);
    }
    ResizeChart(shown);
    if (names.isEmpty()) legendWidth_ = 0;
    setMinimumWidth(std::max(20, legendWidth_ + 2 * frameWidth()));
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
        names << QString::fromStdString(column.name);
        auto* line = new QLineSeries;
        // Qt Charts lays legend entries out as HTML; a name (a defect pool's, from the
        // scenario) is shown as it is.
        line->setName(QString::fromStdString(column.name).toHtmlEscaped());
        // A single week's value shows as its point.
        line->setPointsVisible(true);
        for (int32_t row = 0; row < ChartRows; ++row) {
            if (!column.values[row]) continue;
            line->append(row, *column.values[row]);
            low = std::min(low, *column.values[row]);
            high = std::max(high, *column.values[row]);
        }
        target->addSeries(line);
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
    FitLegendWidth(names);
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
    layout *= std::max({1.0, std::max<double>(kReadableWidthLines * line, legendWidth_) / layout.width(), kReadableLines * line / layout.height()});

    const QSizeF shown = chart()->size();
    ResizeChart(layout);
    scene()->render(&painter, target, QRectF(chart()->pos(), layout));
    ResizeChart(shown);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        printer.abort();
        Raise(kPrinterError, "frmReports.PrintChart", "The printer could not print the chart.");
    }
}

}  // namespace qm
