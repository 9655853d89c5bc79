#pragma once

#include <QChartView>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <vector>

#include "views/ReportCharts.h"

class QGraphicsRectItem;
class QGraphicsTextItem;
class QPrinter;

namespace qm {

class LegendKey;

// One weekly chart of the reports window: a line per column of its table over the 13 week
// labels, a value axis with the chart's title, and the legend below the plot. The legend sets
// its names in as many columns as the chart's width holds, and wraps a name too long for the
// chart's width onto more lines, so every name reads whole however many and however long they
// are. Every line has a pen and point shape of its own, which its legend key is drawn with:
// distinct hues first, then line styles, then point shapes. The chart is never lower than its texts need to read whole: the view asks for that
// height (up to the most a window on a small screen has room for), and where it is lower the
// chart keeps the height and the view scrolls. Week labels too wide for their week's share of
// the plot stand upright.
class ReportChart : public QChartView {
    Q_OBJECT
public:
    // `labelFormat` is the value axis's printf-style number format.
    ReportChart(const char* name, const QString& axisTitle, const QString& labelFormat, QWidget* parent = nullptr);

    void Fill(const ChartTable& table);
    // Draws the chart on one page of `printer`, a page less one inch each way. A printer that
    // fails abandons the job and raises the error.
    void Print(QPrinter& printer);
    // The legend, in the chart's scene: its names are its text items.
    const QGraphicsItem& Legend() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct LegendEntry {
        LegendKey* key = nullptr;
        QGraphicsTextItem* name = nullptr;
    };

    // Turns the week labels upright when they do not fit side by side under the plot, so that
    // each reads whole at any width.
    void FitWeekLabels();
    // The size of a series' point marker, in pixels.
    double MarkerSize() const;
    // Makes the legend's entries afresh, one per line of the chart with its name, its key drawn
    // with the line's pen and point marker. A name shows as it is written.
    void MakeLegend(const QStringList& names);
    // The chart's background stands this far inside its edges; the plot and the legend stand
    // on the background.
    QMarginsF CardMargins() const;
    // Sets the legend's entries in rows under one another at the width, as many side by side
    // as fit, each wrapped to its column: the legend's height.
    double LayOutLegend(double width);
    // The lowest the chart can be at the width with every text whole: its plot, axes and
    // labels, and the legend laid out at that width.
    double LeastHeight(double width);
    // Lays the chart out at the size, the legend under the plot, at once: the new size may turn
    // the week labels, which lays the chart out once more, and what is drawn next must be the
    // chart at that size.
    void ResizeChart(const QSizeF& size);
    // Lays the chart out at the view's width and height, or at the least height its texts need
    // where the view is lower; the view then scrolls.
    void FitChartToView();

    QString axisTitle_;
    QString labelFormat_;
    // The width of the widest week label, as the chart measures it.
    double widestWeekLabel_ = 0;
    QGraphicsRectItem* legend_ = nullptr;
    std::vector<LegendEntry> entries_;
};

}  // namespace qm
