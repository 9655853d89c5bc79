#pragma once

#include <QChartView>
#include <QString>
#include <QStringList>

#include "views/ReportCharts.h"

class QPrinter;

namespace qm {

// One weekly chart of the reports window: a line per column of its table over the 13 week
// labels, a value axis with the chart's title, the legend below (at the right where its names
// are too many or too long to stand side by side). Week labels too wide for their
// week's share of the plot stand upright, and the chart is never lower than its texts need to
// read whole, nor narrower than its legend needs to show every line's name whole.
class ReportChart : public QChartView {
    Q_OBJECT
public:
    // `labelFormat` is the value axis's printf-style number format.
    ReportChart(const char* name, const QString& axisTitle, const QString& labelFormat, QWidget* parent = nullptr);

    void Fill(const ChartTable& table);
    // Draws the chart on one page of `printer`, a page less one inch each way. A printer that
    // fails abandons the job and raises the error.
    void Print(QPrinter& printer);

private:
    // Turns the week labels upright when they do not fit side by side under the plot, so that
    // each reads whole at any width.
    void FitWeekLabels();
    // Resizes the chart and lays it out at once: the new size may turn the week labels, which
    // lays the chart out once more, and what is drawn next must be the chart at that size.
    void ResizeChart(const QSizeF& size);
    // Whether the legend shows every line's name whole at the chart's present size.
    bool LegendReadsWhole() const;
    // The narrowest chart width at which the legend, where it stands, shows every line's
    // name whole, with the chart laid out at the height.
    int LeastLegendWidth(double height);
    // Keeps the view at least as wide as its legend needs to read whole: the narrowest chart
    // width at which it does, found by laying the chart out, once for each set of names.
    void FitLegendWidth(const QStringList& names);

    QString axisTitle_;
    QString labelFormat_;
    // The width of the widest week label, as the chart measures it.
    double widestWeekLabel_ = 0;
    // The lines' names, and the narrowest chart width at which the legend shows them whole.
    QStringList legendNames_;
    int legendWidth_ = 0;
};

}  // namespace qm
