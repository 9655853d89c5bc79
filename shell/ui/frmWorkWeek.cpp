/*
 * Shows the run of one work week. The constructor lays out a fixed-size window, and SetProject
 * connects the project's Status and WeekProgress events to the history text and the progress bar.
 * The first Show or WindowActivate event queues RunWeekOnce, which runs the week with both buttons
 * disabled. The disabled OK button serves as the running flag that closeEvent and reject consult,
 * so the window stays open until the week is over. Unbind drops the connections before the project
 * is released or the window is destroyed.
 */
#include "shell/ui/frmWorkWeek.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <exception>
#include <sstream>

#include "runtime/ErrorTrap.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/Printing.h"
#include "shell/ui/WaitCursor.h"
#include "simulation/Project.h"

namespace qm {

frmWorkWeek::frmWorkWeek(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                         Qt::WindowCloseButtonHint),
      txtHistory_(new QTextEdit(this)),
      pbStatus_(new QProgressBar(this)),
      OKButton_(new QPushButton("&OK", this)),
      btnPrint_(new QPushButton("&Print...", this)) {
    setObjectName("frmWorkWeek");
    setWindowTitle("Work Week");
    // Twips at 15 a pixel: client 8100 x 5640.
    setFixedSize(540, 376);
    CentreOnScreen(*this);
    txtHistory_->setObjectName("txtHistory");
    txtHistory_->setGeometry(5, 8, 529, 281);
    txtHistory_->setReadOnly(true);
    QFont serif("MS Serif");
    serif.setPointSizeF(9.75);
    txtHistory_->setFont(serif);
    pbStatus_->setObjectName("pbStatus");
    pbStatus_->setGeometry(46, 304, 448, 25);
    pbStatus_->setRange(0, 100);
    pbStatus_->setValue(0);
    OKButton_->setObjectName("OKButton");
    OKButton_->setGeometry(360, 344, 81, 25);
    btnPrint_->setObjectName("btnPrint");
    btnPrint_->setGeometry(448, 344, 81, 25);
    setTabOrder(OKButton_, btnPrint_);
    setTabOrder(btnPrint_, txtHistory_);
    // OK is the default button, so Enter accepts once it is enabled again after the run.
    OKButton_->setDefault(true);
    connect(OKButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrint_, &QPushButton::clicked, this, &frmWorkWeek::Print);
}

// Disconnects first: the handlers capture this, and a later Status or WeekProgress would otherwise
// call into a destroyed window.
frmWorkWeek::~frmWorkWeek() { Unbind(); }

void frmWorkWeek::Unbind() {
    // With no project bound there are no connections to drop, so calling this twice does nothing
    // the second time.
    if (!project_) return;
    project_->Events().Status.Disconnect(statusToken_);
    project_->Events().WeekProgress.Disconnect(progressToken_);
    project_.reset();
}

void frmWorkWeek::SetProject(std::shared_ptr<Project> project) {
    // Unbinding first keeps a second call from leaving the previous project's handlers writing
    // into this window.
    Unbind();
    project_ = std::move(project);
    if (!project_) return;
    statusToken_ = project_->Events().Status.Connect([this](const std::string& text) { PostToHistory(text); });
    progressToken_ = project_->Events().WeekProgress.Connect([this](int16_t percent) { pbStatus_->setValue(percent); });
    std::ostringstream caption;
    // For example CalendarTime 10 gives 10 / 5.0 + 1 = 3, captioned "Work Week 3"; 12 gives 3.4.
    caption << "Work Week " << project_->CalendarTime() / 5.0 + 1;
    setWindowTitle(QString::fromStdString(caption.str()));
}

void frmWorkWeek::PostToHistory(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        txtHistory_->clear();
        return;
    }
    // Moving to the end first makes the insertion append even when the learner has clicked
    // elsewhere in the text.
    txtHistory_->moveCursor(QTextCursor::End);
    txtHistory_->insertPlainText(QString::fromStdString(text) + "\n");
    // Keep the newest line in view.
    txtHistory_->moveCursor(QTextCursor::End);
    txtHistory_->ensureCursorVisible();
}

bool frmWorkWeek::event(QEvent* event) {
    // The week runs once, on the first showing, after the window has painted.
    if (!activated_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        activated_ = true;
        // A zero-delay timer lets this event finish before the blocking run starts; activated_
        // keeps a later activation from running a second week.
        QTimer::singleShot(0, this, &frmWorkWeek::RunWeekOnce);
    }
    return QDialog::event(event);
}

void frmWorkWeek::RunWeekOnce() {
    pbStatus_->setValue(0);
    // Shows the reset bar before the run blocks, without handing the learner's clicks or keys to
    // the window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    OKButton_->setEnabled(false);
    btnPrint_->setEnabled(false);
    {
        WaitCursor hourglass;
        // Trap runs the week under these names for error reporting, and its result becomes
        // weekCompleted_; with no project the flag keeps its previous value.
        if (project_) weekCompleted_ = Trap("frmWorkWeek", "Form_Activate", [&] { project_->RunWeek(); });
    }
    // The week was undone as the project stopped: its lines did not happen.
    if (project_ && !project_->StopReason().empty())
        txtHistory_->setPlainText(QString::fromStdString(project_->StopReason()));
    OKButton_->setEnabled(true);
    btnPrint_->setEnabled(true);
    // Emitted whether the week ran, failed or was not run for lack of a project.
    emit WeekDone();
}

void frmWorkWeek::closeEvent(QCloseEvent* event) {
    // No closing while the week runs.
    if (!OKButton_->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmWorkWeek::reject() {
    if (OKButton_->isEnabled()) QDialog::reject();
}

void frmWorkWeek::Print() {
    // A cancelled dialog or a failing printer ends the printing quietly.
    try {
        if (!ShowPrinter(this, PrintNoSelection, nullptr)) return;
        PrintText(CurrentPrinter(), txtHistory_->toPlainText(), txtHistory_->font());
    } catch (const std::exception&) {
    }
}

}  // namespace qm
