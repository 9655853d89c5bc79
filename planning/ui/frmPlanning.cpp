/*
 * Builds the planning window: five tabs in a RowTabWidget, with every plan tab given the one
 * WBSCtl that the Budget tab shows. SetProject commits open editors, rebinds the Change event to
 * the week highlight and hands the project to each tab. The same commit runs on printing, on
 * closing, and when the window loses the activation or the focus to another window. The placement
 * is restored once the window is shown and saved after each move or resize. ShowPlanning keeps one
 * window per area and installs on its child window the event filter that the close and placement
 * handling rely on.
 */
#include "planning/ui/frmPlanning.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "planning/ui/ContingencyPlanTab.h"
#include "planning/ui/EducationPlanTab.h"
#include "planning/ui/ResourcePlanTab.h"
#include "planning/ui/StakeholderPlanTab.h"
#include "planning/ui/WBSCtl.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/ChildPlacement.h"
#include "runtime/ui/WindowFocus.h"
#include "simulation/Project.h"

namespace qm {

namespace {

const char* const kModule = "frmPlanning";

// A zero-margin page, so that each tab's body fills its page.
QWidget* PageFilledBy(QWidget* body) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    return page;
}

}  // namespace

frmPlanning::frmPlanning(QWidget* parent)
    : QWidget(parent), tabPlanning(new RowTabWidget(3, this)), ctlWBS(new WBSCtl) {
    setObjectName("frmPlanning");
    setWindowTitle("Planning");
    tabPlanning->setObjectName("tabPlanning");
    // Each plan tab gets the budget control so that its edits can reprice the Budget tab, as the
    // stakeholder tab does.
    resources_ = new ResourcePlanTab(ctlWBS);
    risks_ = new ContingencyPlanTab(ctlWBS);
    education_ = new EducationPlanTab(ctlWBS);
    stakeholders_ = new StakeholderPlanTab(ctlWBS);
    // The tabs are added in the order of the Tab enum, which DefaultPrintOrientation and
    // PrintDocument read as indexes.
    tabPlanning->addTab(PageFilledBy(ctlWBS), "Budget");
    tabPlanning->addTab(PageFilledBy(resources_), "Resources");
    tabPlanning->addTab(PageFilledBy(risks_), "Risks/Opportunities");
    tabPlanning->addTab(PageFilledBy(education_), "Education");
    tabPlanning->addTab(PageFilledBy(stakeholders_), "Stakeholder Relations");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabPlanning);
    // Focus changes across the whole application are watched, so that edits are committed when the
    // focus leaves this window.
    connect(qApp, &QApplication::focusChanged, this, &frmPlanning::OnFocusChanged);
}

frmPlanning::~frmPlanning() { Unbind(); }

void frmPlanning::Unbind() {
    if (project_) project_->Events().Change.Disconnect(changeToken_);
    project_.reset();
}

void frmPlanning::SetProject(std::shared_ptr<Project> project) {
    // Committing first stores the editors' texts into the plans of the project being left.
    CommitOpenEdits();
    Unbind();
    project_ = std::move(project);
    if (project_)
        changeToken_ = project_->Events().Change.Connect(
            [this] { Trap(kModule, "Project_Change", [&] { HiliteCurrentWeek(); }); });
    // Every tab takes the project even when another fails on it: a tab left on the project before
    // would store the learner's entries where no save finds them.
    RunEach([&] { ctlWBS->SetProject(project_); }, [&] { resources_->SetProject(project_); },
            [&] { risks_->SetProject(project_); }, [&] { education_->SetProject(project_); },
            [&] { stakeholders_->SetProject(project_); }, [&] { HiliteCurrentWeek(); });
}

void frmPlanning::HiliteCurrentWeek() {
    resources_->HiliteCurrentWeek();
    stakeholders_->HiliteCurrentWeek();
}

void frmPlanning::CommitOpenEdits() {
    resources_->gridResourcePlan_LeaveCell();
    stakeholders_->gridStakeholderPlan_LeaveCell();
    education_->gridEducationPlan_LeaveCell();
    ctlWBS->gridBudget_LeaveCell();
}

int16_t frmPlanning::DefaultPrintOrientation() const {
    switch (tabPlanning->currentIndex()) {
    case ResourcesTab:
    case StakeholdersTab: return 2;
    default: return 1;
    }
}

void frmPlanning::PrintDocument() {
    // Open editors are committed so that the printout includes what they hold.
    CommitOpenEdits();
    switch (tabPlanning->currentIndex()) {
    case BudgetTab: ctlWBS->PrintDocument(); break;
    case ResourcesTab: resources_->PrintDocument(); break;
    case RisksTab: risks_->PrintDocument(); break;
    case EducationTab: education_->PrintDocument(); break;
    case StakeholdersTab: stakeholders_->PrintDocument(); break;
    default: break;
    }
}

QMdiSubWindow* frmPlanning::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void frmPlanning::GetPreferences() {
    QMdiSubWindow* sub = SubWindow();
    // A missing or maximised child window leaves placed_ false, so SavePreferences stores nothing
    // either.
    if (!sub || sub->isMaximized()) return;
    RestoreChildPlacement(*sub, "Planning", 9200, 7800);
    placed_ = true;
    // The restored placement is written back at once.
    SavePreferences();
}

void frmPlanning::SavePreferences() {
    QMdiSubWindow* sub = SubWindow();
    // The geometry of a minimised window is not stored.
    if (!placed_ || !sub || sub->isMinimized()) return;
    SaveWindowPlacement("Planning", ChildPlacementTwips(*sub));
}

// The learner turned to another window: what the open editors hold goes into the plans. A
// list's own drop-down and the window's message boxes and dialogs take the focus without that.
void frmPlanning::OnFocusChanged(QWidget* old, QWidget* now) {
    // Acts only when the focus moves from inside the window to a widget outside it; a null now,
    // meaning no widget in the application has the focus, commits nothing.
    if (!now || !IsWithinWindow(*this, old) || IsWithinWindow(*this, now)) return;
    Trap(kModule, "Form_Deactivate", [&] { CommitOpenEdits(); });
}

bool frmPlanning::eventFilter(QObject* watched, QEvent* event) {
    // Fed by the filter that ShowPlanning installs on the child window; no event is consumed here.
    if (watched == SubWindow()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move: Trap(kModule, "Form_Resize", [&] { SavePreferences(); }); break;
        case QEvent::Close:
            Trap(kModule, "Form_Unload", [&] {
                // Editors are committed before the window closes so that their texts reach the
                // plans.
                CommitOpenEdits();
                SavePreferences();
            });
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

frmPlanning* FindPlanning(const QMdiArea& area) {
    // The first planning window found is returned.
    for (QMdiSubWindow* sub : area.subWindowList())
        if (auto* window = qobject_cast<frmPlanning*>(sub->widget())) return window;
    return nullptr;
}

frmPlanning* ShowPlanning(QMdiArea& area, std::shared_ptr<Project> project) {
    frmPlanning* window = FindPlanning(area);
    // A window is created and wired only once per area; later calls reuse it.
    if (!window) {
        window = new frmPlanning;
        QMdiSubWindow* sub = area.addSubWindow(window);
        sub->installEventFilter(window);
        // Qt tells a child window that another one became active only through its state.
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                         [window](Qt::WindowStates before, Qt::WindowStates now) {
                             // Only the change from active to inactive commits.
                             if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive))
                                 Trap(kModule, "Form_Deactivate", [&] { window->CommitOpenEdits(); });
                         });
    }
    // The window shows even when a tab fails on the project, so that the learner can reach the
    // other tabs and the entry to correct.
    RunEach([&] { window->SetProject(std::move(project)); },
            [&] {
                QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
                sub->show();
                area.setActiveSubWindow(sub);
                // Placement is restored after showing, since GetPreferences needs the child window
                // and skips a maximised one.
                window->GetPreferences();
            });
    return window;
}

}  // namespace qm
