#pragma once

#include <QChartView>
#include <QString>

#include "views/ReportCharts.h"

class QPrinter;

namespace qm {

// One weekly chart of the reports window: a line per column of its table over the 13 week
// labels, a value axis with the chart's title, the legend below.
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
    QString axisTitle_;
    QString labelFormat_;
};

}  // namespace qm
