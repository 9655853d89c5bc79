#include "views/ui/frmReports.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QSizeGrip>
#include <QTextEdit>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "runtime/ErrorTrap.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "runtime/ui/ChildPlacement.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/Twips.h"
#include "simulation/Project.h"
#include "views/ReportCharts.h"
#include "views/ui/BarChartCtl.h"
#include "views/ui/HistoryView.h"
#include "views/ui/NetworkDiagramCtl.h"
#include "views/ui/ReportChart.h"

namespace qm {

namespace {

const char* const kModule = "frmReports";
constexpr int kDefaultWidth = 9915;
constexpr int kDefaultHeight = 6525;
constexpr int kDefaultDivider = 2880;
constexpr int32_t kPrinterError = 482;

// A setting in twips; a value that is missing or no number gives the default.
int TwipsSetting(const char* name, int defaultTwips) {
    bool ok = false;
    const double value = QString::fromStdString(GetAppRegKeyValue(name, std::to_string(defaultTwips))).toDouble(&ok);
    return ok && std::isfinite(value) && std::abs(value) < 1e9 ? static_cast<int>(std::lround(value)) : defaultTwips;
}

// A money axis past 15 digits labels its amounts in the program's exponent form ("$5E+37"): the
// whole dollars "%.0f" writes there run on with digits no double holds, cut short on screen.
void ReadAmountsWhole(ReportChart& chart) {
    for (QAbstractAxis* axis : chart.chart()->axes(Qt::Vertical))
        if (auto* amounts = qobject_cast<QValueAxis*>(axis); amounts && std::max(std::abs(amounts->min()), std::abs(amounts->max())) >= 1e15)
            amounts->setLabelFormat("$%.7G");
}

}  // namespace

frmReports::frmReports(QWidget* parent)
    : QWidget(parent),
      tabReports(new RowTabWidget(4, this)),
      ctlBarChart(new BarChartCtl),
      ctlNetworkDiagram(new NetworkDiagramCtl),
      chrtQPI(new ReportChart("chrtQPI", "PPI", "%.2f")),
      chrtFinalCost(new ReportChart("chrtFinalCost", "Final Cost", "$%.0f")),
      chrtEstFinish(new ReportChart("chrtEstFinish", "Expected Finish", "%.1f")),
      chrtDefects(new ReportChart("chrtDefects", "Defects", "%.0f")),
      chrtCostStatus(new ReportChart("chrtCostStatus", "Cumulative Value", "$%.0f")),
      history_(new HistoryView) {
    setObjectName("frmReports");
    setWindowTitle("Reports");
    ctlBarChart->setObjectName("ctlBarChart");
    ctlNetworkDiagram->setObjectName("ctlNetworkDiagram");
    tabReports->setObjectName("tabReports");
    tabReports->addTab(ctlBarChart, "Bar Chart");
    tabReports->addTab(ctlNetworkDiagram, "Network Diagram");
    tabReports->addTab(chrtQPI, "PPI");
    tabReports->addTab(chrtFinalCost, "EAC");
    tabReports->addTab(chrtEstFinish, "Estimated Project Finish");
    tabReports->addTab(chrtDefects, "Quality");
    tabReports->addTab(chrtCostStatus, "Earned Value");
    tabReports->addTab(history_, "Project History");
    tabReports->setCurrentIndex(BarChartTab);

    auto* layout = new QVBoxLayout(this);
    // The tab control keeps 120 twips from the window's edges; the size grip sits below it.
    layout->setContentsMargins(8, 8, 8, 14);
    layout->addWidget(tabReports);
    picCorner = new QSizeGrip(this);
    picCorner->setObjectName("picCorner");
    picCorner->setFixedSize(14, 14);

    connect(history_, &HistoryView::DividerReleased, this,
            [this] { Trap(kModule, "btnDivider_MouseUp", [&] { SaveDivider(); }); });
    // Restored from its last place, within its limits.
    history_->SetDividerTwips(TwipsSetting("HistoryDiv", kDefaultDivider));
}

frmReports::~frmReports() { Disconnect(); }

frmReports* frmReports::Loaded(QMdiArea& area) {
    for (QMdiSubWindow* frame : area.subWindowList()) {
        auto* reports = qobject_cast<frmReports*>(frame->widget());
        // A window that has closed is on its way out.
        if (reports && !reports->closed_) return reports;
    }
    return nullptr;
}

frmReports& frmReports::Load(QMdiArea& area) {
    if (frmReports* open = Loaded(area)) return *open;
    auto* reports = new frmReports;
    QMdiSubWindow* frame = area.addSubWindow(reports);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // However small the window is made, every tab's controls keep their own minimum.
    frame->setMinimumSize(frame->minimumSizeHint());
    frame->resize(TwipsSize(kDefaultWidth, kDefaultHeight));
    frame->installEventFilter(reports);
    reports->GetPreferences();
    return *reports;
}

void frmReports::Unload(QMdiArea& area) {
    if (frmReports* open = Loaded(area)) open->Frame()->close();
}

QMdiSubWindow* frmReports::Frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void frmReports::SetProject(std::shared_ptr<Project> project) {
    Disconnect();
    project_ = std::move(project);
    ctlBarChart->SetProject(project_.get());
    ctlNetworkDiagram->SetProject(project_.get());
    if (!project_) return;
    FillCharts();
    changeToken_ = project_->Events().Change.Connect(
        [this] { Trap(kModule, "Project_Change", [&] { Project_Change(); }); });
    statusToken_ = project_->Events().Status.Connect(
        [this](const std::string& text) { Trap(kModule, "Project_Status", [&] { PostToHistory(text); }); });
}

void frmReports::Disconnect() {
    if (!project_) return;
    project_->Events().Change.Disconnect(changeToken_);
    project_->Events().Status.Disconnect(statusToken_);
    // The views leave the project's events before the window lets the project go.
    ctlBarChart->SetProject(nullptr);
    ctlNetworkDiagram->SetProject(nullptr);
    project_.reset();
}

void frmReports::FillCharts() {
    chrtEstFinish->Fill(EstimatedFinishChart(*project_));
    chrtQPI->Fill(PPIChart(*project_));
    chrtFinalCost->Fill(EACChart(*project_));
    chrtCostStatus->Fill(ProjectEarnedValueChart(*project_));
    for (ReportChart* chart : {chrtFinalCost, chrtCostStatus}) ReadAmountsWhole(*chart);
    chrtDefects->Fill(ProjectQualityChart(*project_));
    // A chart's legend may have grown with the names of its lines (the defect pools'): the
    // window is never lower than the chart needs. A chart on a tab not shown tells no one of
    // its new least size, so the window asks its tabs afresh.
    if (QMdiSubWindow* frame = Frame()) {
        tabReports->updateGeometry();
        updateGeometry();
        frame->setMinimumSize(frame->minimumSizeHint());
    }
}

void frmReports::Project_Change() {
    FillCharts();
    ctlBarChart->viewport()->update();
    ctlNetworkDiagram->viewport()->update();
}

void frmReports::SetHistory(const std::string& text) { history_->SetHistory(text); }

void frmReports::PostToHistory(const std::string& line) { history_->PostToHistory(line); }

void frmReports::ShowInFront() {
    QMdiSubWindow* frame = Frame();
    if (!frame) return;
    frame->show();
    frame->raise();
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
}

// --- Printing ---

int16_t frmReports::DefaultPrintOrientation() const { return tabReports->currentIndex() == HistoryTab ? 1 : 2; }

void frmReports::PrintDocument() {
    switch (tabReports->currentIndex()) {
    case BarChartTab: ctlBarChart->PrintDocument(); break;
    case NetworkDiagramTab: ctlNetworkDiagram->PrintDocument(); break;
    case HistoryTab: PrintHistory(); break;
    default: static_cast<ReportChart*>(tabReports->currentWidget())->Print(CurrentPrinter()); break;
    }
}

void frmReports::PrintHistory() {
    // The window's own print dialog, without a Selection choice: the whole week shown prints.
    if (!ShowPrinter(this, PrintNoSelection, nullptr)) return;
    QPrinter& printer = CurrentPrinter();
    if (!PrintText(printer, history_->Text()->toPlainText(), PrinterFont())) {
        printer.abort();
        Raise(kPrinterError, "frmReports.PrintDocument", "The printer could not print the project history.");
    }
}

// --- Placement ---

void frmReports::GetPreferences() {
    if (QMdiSubWindow* frame = Frame()) RestoreChildPlacement(*frame, "Reports", kDefaultWidth, kDefaultHeight);
}

void frmReports::SavePreferences() {
    QMdiSubWindow* frame = Frame();
    if (!frame || frame->isMinimized()) return;
    SaveWindowPlacement("Reports", ChildPlacementTwips(*frame));
}

void frmReports::SaveDivider() {
    SaveAppRegKeyValue("HistoryDiv", std::to_string(history_->DividerTwips()));
    history_->Tree()->setFocus();
}

bool frmReports::eventFilter(QObject* watched, QEvent* event) {
    // Every move or resize of the window records its placement.
    if (watched == Frame() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Trap(kModule, "Form_Resize", [&] { SavePreferences(); });
    return QWidget::eventFilter(watched, event);
}

void frmReports::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    picCorner->move(width() - picCorner->width(), height() - picCorner->height());
    picCorner->raise();
}

void frmReports::closeEvent(QCloseEvent* event) {
    Trap(kModule, "Form_Unload", [&] {
        SavePreferences();
        Disconnect();
    });
    closed_ = true;
    event->accept();
}

}  // namespace qm
