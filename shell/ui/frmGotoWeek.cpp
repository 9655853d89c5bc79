#include "shell/ui/frmGotoWeek.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "runtime/AppSettings.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Numeric.h"
#include "runtime/ui/DialogLayout.h"
#include "shell/WeekToRun.h"
#include "shell/ui/WaitCursor.h"
#include "shell/ui/frmGotoWeekInput.h"
#include "simulation/Project.h"

namespace qm {

frmGotoWeek::frmGotoWeek(Project& project, const AppSettings& settings, GotoWeekHooks hooks, QWidget* parent)
    : QDialog(parent), project_(project), settings_(settings), hooks_(std::move(hooks)) {
    SetUpFixedDialog(*this, "frmGotoWeek", tr("Goto Week#"), TwipsSize(6030, 1785));

    pbStatus = new QProgressBar(this);
    pbStatus->setObjectName("pbStatus");
    pbStatus->setGeometry(Twips(375, 480, 5280, 375));
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(2400, 1200, 1215, 375));
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });

    // The bar's range is in days (set by SetWeek): each simulated day adds one, up to the target's.
    progressToken_ = project_.Events().WeekProgress.Connect([this](int16_t) {
        if (pbStatus->value() < pbStatus->maximum()) pbStatus->setValue(pbStatus->value() + 1);
    });
}

frmGotoWeek::~frmGotoWeek() { project_.Events().WeekProgress.Disconnect(progressToken_); }

void frmGotoWeek::SetWeek(int16_t week) {
    week_ = week;
    const int16_t start = MulInt16(WeekToRun(project_), 5);
    // With a target not above the current week the range is empty: nothing will run.
    pbStatus->setRange(start, std::max<int>(start, MulInt16(week, 5)));
    pbStatus->setValue(start);
    setWindowTitle(windowTitle() + " " + QString::number(week));
}

void frmGotoWeek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    QTimer::singleShot(0, this, [this] { RunWeeks(); });
}

// A failing week or save stops the run: the hourglass goes before the error is shown, and the
// window closes as after the last week (the caller then shows the week to run next).
void frmGotoWeek::RunWeeks() {
    running_ = true;
    Trap("frmGotoWeek", "Form_Activate", [&] {
        QApplication::processEvents();
        WaitCursor hourglass;
        // A project stopped at its schedule's last day stays where it is: no later week runs.
        while (project_.CalendarTime() / 5.0 + 1 < week_ && !cancelled_ && project_.PercentComplete() < 100 &&
               project_.StopReason().empty()) {
            if (hooks_.autopilot) hooks_.autopilot();
            Autosave();
            if (hooks_.runWeek) hooks_.runWeek();
            else project_.RunWeek();
            if (hooks_.weekCaption) hooks_.weekCaption(WeekToRun(project_));
            QApplication::processEvents();
            Autosave();
        }
    });
    running_ = false;
    accept();
}

// A save the learner cancelled (a full disk) would be asked again at every week, twice, with the
// window's own Cancel out of reach behind the question: the run ends after the week instead.
void frmGotoWeek::Autosave() {
    if (settings_.Autosave() && hooks_.autosave && !hooks_.autosave()) cancelled_ = true;
}

// The close box while weeks run acts as Cancel; the window closes itself after the week.
void frmGotoWeek::reject() {
    if (running_) {
        cancelled_ = true;
        return;
    }
    QDialog::reject();
}

std::optional<int16_t> AskGotoWeek(QWidget* owner, const Project& project) {
    frmGotoWeekInput input(owner);
    input.SetProject(&project);
    input.exec();
    if (!input.Result()) return std::nullopt;
    return input.Week();
}

void RunToWeek(QWidget* owner, Project& project, const AppSettings& settings, GotoWeekHooks hooks, int16_t week) {
    frmGotoWeek progress(project, settings, std::move(hooks), owner);
    progress.SetWeek(week);
    progress.exec();
}

}  // namespace qm
