#include "shell/ui/frmReassign.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "planning/ui/frmResourcePlan.h"
#include "references/PageAddress.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/PlainTextLabel.h"
#include "runtime/ui/ProjectViewOpeners.h"
#include "runtime/ui/WindowOwners.h"
#include "simulation/Project.h"
#include "workforce/Worker.h"

namespace qm {

frmReassign::frmReassign(Project& project, Worker& worker, QWidget* parent)
    : QDialog(parent), project_(project), worker_(worker) {
    SetUpFixedDialog(*this, "frmReassign", tr("Reassign Worker"), TwipsSize(5970, 3090));

    auto* ok = CommandButton(this, "OKButton", tr("OK"), Twips(3360, 2640, 1215, 375));
    auto* lblMessage = PlainTextLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setGeometry(Twips(240, 240, 4215, 1455));
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setWordWrap(true);
    lblMessage->setText(QString::fromStdString("Enter a new task number for " + worker.Name() + " to work.\r\n\r\n" +
                                               "You can leave this field empty if you want to idle this worker."));
    (new QLabel(tr("Task:"), this))->setGeometry(Twips(240, 1950, 735, 255));
    txtTaskId = new QLineEdit(this);
    txtTaskId->setObjectName("txtTaskId");
    txtTaskId->setGeometry(Twips(1080, 1920, 3495, 285));
    const ProjectViewOpeners& openers = ViewOpeners();
    auto* network = PictureButton(this, "btnNetwork", QStyle::SP_FileDialogContentsView,
                                  tr("View project network diagram"), Twips(4920, 120, 680, 455));
    network->setEnabled(static_cast<bool>(openers.network));
    auto* profile = PictureButton(this, "btnWorker", QStyle::SP_FileDialogInfoView, tr("View worker resource profile"),
                                  Twips(4920, 1320, 680, 455));
    profile->setEnabled(static_cast<bool>(openers.browser));
    auto* plan = PictureButton(this, "btnResourcePlan", QStyle::SP_FileDialogDetailedView, tr("View resource plan"),
                               Twips(4920, 1920, 680, 455));
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(4680, 2640, 1215, 375));
    auto* barChart = PictureButton(this, "btnBarchart", QStyle::SP_FileDialogListView, tr("View project bar chart"),
                                   Twips(4920, 720, 680, 455));
    barChart->setEnabled(static_cast<bool>(openers.barChart));
    // No button is the default: Qt would make the first one after the focus the default, and
    // Enter in the task box would press it.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    setTabOrder(ok, txtTaskId);
    setTabOrder(txtTaskId, network);
    setTabOrder(network, cancel);
    setTabOrder(cancel, profile);
    setTabOrder(profile, plan);
    setTabOrder(plan, barChart);

    // Every handler that reaches the model runs under the central error handler; the dialog stays.
    auto command = [this](QPushButton* button, const char* procedure, auto handler) {
        connect(button, &QPushButton::clicked, this, [procedure, handler] { Trap("frmReassign", procedure, handler); });
    };
    command(ok, "OKButton_Click", [this] { OKButton_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    command(network, "btnNetwork_Click", [this] { ViewOpeners().network(this, project_); });
    command(barChart, "btnBarchart_Click", [this] { ViewOpeners().barChart(this, project_); });
    command(profile, "btnWorker_Click", [this] { ViewOpeners().browser(this, WorkerProfileAddress(worker_.Name())); });
    command(plan, "btnResourcePlan_Click", [this] { ShowResourcePlan(this, project_); });
    // The dialog is there to take a task: what the learner types at once lands in the box, and
    // Enter there answers with it. An empty box is answered only by OK itself, so that an Enter
    // pressed before typing does not idle the worker for the week.
    connect(txtTaskId, &QLineEdit::returnPressed, ok, [this, ok] {
        if (!txtTaskId->text().isEmpty()) ok->click();
    });
    txtTaskId->setFocus();
}

// Shown while the week runs under the hourglass.
void frmReassign::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

void frmReassign::done(int result) {
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::WaitCursor);
    QDialog::done(result);
}

// Escape is bound to no button; Enter presses the button that has the focus, or OK from a
// filled task box.
void frmReassign::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) focused->click();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void frmReassign::OKButton_Click() {
    if (!project_.ReassignWorker(worker_, txtTaskId->text().toStdString())) return;
    result_ = true;
    accept();
}

bool ShowReassignDialog(Project& project, Worker& worker) {
    frmReassign dialog(project, worker, WindowInView());
    dialog.exec();
    return dialog.Result();
}

}  // namespace qm
