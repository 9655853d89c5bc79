#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Event.h"
#include "runtime/ui/Printable.h"
#include "runtime/ui/RowTabWidget.h"

class QMdiArea;
class QMdiSubWindow;

namespace qm {

class BarChartCtl;
class HistoryView;
class NetworkDiagramCtl;
class Project;
class ReportChart;

// "Reports": the child window that follows the project week by week in the bar chart, the
// network diagram, five charts of the weekly results and the project history, and prints the
// tab shown. It keeps its placement in the settings.
class frmReports : public QWidget, public Printable {
    Q_OBJECT
public:
    // The tabs, in their order.
    enum Tab { BarChartTab, NetworkDiagramTab, PPITab, EACTab, FinishTab, QualityTab, EarnedValueTab, HistoryTab };

    // The window open in `area`, nullptr when none is.
    static frmReports* Loaded(QMdiArea& area);
    // The open window, or a new one placed as last recorded (not shown yet).
    static frmReports& Load(QMdiArea& area);
    // Closes the open window, if any.
    static void Unload(QMdiArea& area);

    ~frmReports() override;

    // Shows the project: fills every chart and hands it to both views.
    void SetProject(std::shared_ptr<Project> project);
    void SetHistory(const std::string& text);
    void PostToHistory(const std::string& line);
    // Brings the window to the front of its area, shown.
    void ShowInFront();
    // Puts the window back to its recorded placement unless it is maximized.
    void GetPreferences();

    int16_t DefaultPrintOrientation() const override;
    void PrintDocument() override;

    RowTabWidget* GetTabControl() const { return tabReports; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmReports(QWidget* parent = nullptr);

    QMdiSubWindow* Frame() const;
    void FillCharts();
    void Project_Change();
    void PrintHistory();
    void SavePreferences();
    void SaveDivider();
    void Disconnect();

    std::shared_ptr<Project> project_;
    Event<>::Token changeToken_ = 0;
    Event<const std::string&>::Token statusToken_ = 0;

    RowTabWidget* tabReports;
    BarChartCtl* ctlBarChart;
    NetworkDiagramCtl* ctlNetworkDiagram;
    ReportChart* chrtQPI;
    ReportChart* chrtFinalCost;
    ReportChart* chrtEstFinish;
    ReportChart* chrtDefects;
    ReportChart* chrtCostStatus;
    HistoryView* history_;
    QWidget* picCorner;
    bool closed_ = false;
};

}  // namespace qm
