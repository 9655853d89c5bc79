#include "planning/ui/frmResourcePlanItem.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "interaction/Refusal.h"
#include "planning/ResourcePlanEdits.h"
#include "planning/ResourcePlanFile.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/ResourcePlanNames.h"
#include "references/PageAddress.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/FitCaptions.h"
#include "runtime/ui/ProjectViewOpeners.h"
#include "simulation/Project.h"

namespace qm {

namespace {

const char* const kModule = "frmResourcePlanItem";
// Twips added below the options for the reason line's four lines of text.
constexpr int kReasonRoom = 480;

}  // namespace

frmResourcePlanItem::frmResourcePlanItem(QWidget* parent) : QDialog(parent), actions_(new QButtonGroup(this)) {
    // Taller than the options need by the room for the line under the task box.
    SetUpFixedDialog(*this, "frmResourcePlanItem", QString(), TwipsSize(5610, 3030 + kReasonRoom));
    auto* frame = new QGroupBox(tr("Action"), this);
    frame->setObjectName("Frame1");
    frame->setGeometry(Twips(120, 120, 3975, 2775 + kReasonRoom));
    // Vacation stands in the frame's group like the others, so the five options exclude each other.
    const std::pair<const char*, QRect> options[] = {
        {"&None", Twips(360, 360, 1215, 255)},    {"&Hire", Twips(360, 840, 1215, 255)},
        {"&Release", Twips(360, 1320, 1215, 255)}, {"&Task", Twips(360, 1800, 1095, 255)},
        {"&Vacation", Twips(360, 2280, 1215, 255)},
    };
    for (int i = 0; i < 5; ++i) {
        rbAction[static_cast<size_t>(i)] = new QRadioButton(tr(options[i].first), frame);
        rbAction[static_cast<size_t>(i)]->setObjectName(QString("rbAction%1").arg(i));
        rbAction[static_cast<size_t>(i)]->setGeometry(options[i].second);
        actions_->addButton(rbAction[static_cast<size_t>(i)], i);
    }
    txtTask = new QLineEdit(frame);
    txtTask->setObjectName("txtTask");
    txtTask->setGeometry(Twips(1560, 1800 - 15, 2175, 315));
    // A plan's task text may be as long as a plan file: the box's own bound of 32767 characters
    // would cut it when shown, and OK would store it cut.
    txtTask->setMaxLength(static_cast<int>(kLargestPlanFile));
    // Why OK stays disabled, under the task box and right of Vacation, down to the frame's edge.
    lblTaskProblem = new QLabel(frame);
    lblTaskProblem->setObjectName("lblTaskProblem");
    lblTaskProblem->setGeometry(Twips(1590, 2130, 2295, 555 + kReasonRoom));
    lblTaskProblem->setWordWrap(true);
    lblTaskProblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OKButton = CommandButton(this, "OKButton", tr("&OK"), Twips(4293, 120, 1215, 375));
    OKButton->setDefault(true);
    auto* cancel = CommandButton(this, "CancelButton", tr("&Cancel"), Twips(4293, 600, 1215, 375));
    cancel->setAutoDefault(false);
    const ProjectViewOpeners& openers = ViewOpeners();
    auto* network = PictureButton(this, "btnNetwork", QStyle::SP_FileDialogContentsView, tr("View project network diagram"),
                                  Twips(4560, 1200, 680, 455));
    network->setEnabled(static_cast<bool>(openers.network));
    auto* barChart = PictureButton(this, "btnBarchart", QStyle::SP_FileDialogListView, tr("View project bar chart"),
                                   Twips(4560, 1800, 680, 455));
    barChart->setEnabled(static_cast<bool>(openers.barChart));
    btnWorker = PictureButton(this, "btnWorker", QStyle::SP_FileDialogInfoView, tr("View worker resource profile"),
                              Twips(4560, 2400, 680, 455));
    btnWorker->setEnabled(static_cast<bool>(openers.browser));
    for (QPushButton* button : {network, barChart, btnWorker}) button->setAutoDefault(false);
    for (int i = 0; i < 4; ++i) setTabOrder(rbAction[static_cast<size_t>(i)], rbAction[static_cast<size_t>(i + 1)]);
    setTabOrder(rbAction[4], txtTask);
    setTabOrder(txtTask, OKButton);
    setTabOrder(OKButton, cancel);
    setTabOrder(cancel, network);
    setTabOrder(network, barChart);
    setTabOrder(barChart, btnWorker);

    connect(actions_, &QButtonGroup::idClicked, this,
            [this](int index) { Trap(kModule, "rbAction_Click", [&] { rbAction_Click(index); }); });
    connect(txtTask, &QLineEdit::textChanged, this, [this] { Trap(kModule, "txtTask_Change", [&] { txtTask_Change(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Trap(kModule, "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(network, &QPushButton::clicked, this,
            [this] { Trap(kModule, "btnNetwork_Click", [&] { ViewOpeners().network(this, *project_); }); });
    connect(barChart, &QPushButton::clicked, this,
            [this] { Trap(kModule, "btnBarchart_Click", [&] { ViewOpeners().barChart(this, *project_); }); });
    connect(btnWorker, &QPushButton::clicked, this, [this] {
        Trap(kModule, "btnWorker_Click", [&] {
            if (row_ && !row_->ResourceName().empty()) ViewOpeners().browser(this, WorkerProfileAddress(row_->ResourceName()));
        });
    });
}

frmResourcePlanItem::~frmResourcePlanItem() = default;

void frmResourcePlanItem::SetWeekNum(int16_t week) {
    week_ = week;
    const std::string& worker = row_->ResourceName();
    setWindowTitle(QString::fromStdString(WeekCellCaption(row_->SkillName(*project_), worker, week)));
    FitTitle(*this);
    btnWorker->setVisible(!worker.empty());
    edit_ = std::make_unique<WeekCellEdit>(*row_, week);
    const int start = edit_->StartCode() >= 0 && edit_->StartCode() <= 4 ? edit_->StartCode() : -1;
    if (start >= 0) {
        rbAction_Click(start);
    } else {
        // A code no option stands for: nothing is selected and OK stores it unchanged.
        selectedCode_ = edit_->StartCode();
        txtTask->hide();
    }
}

void frmResourcePlanItem::rbAction_Click(int index) {
    rbAction[static_cast<size_t>(index)]->setChecked(true);
    selectedCode_ = index;
    if (index != 3) {
        txtTask->hide();
        lblTaskProblem->hide();
        lblTaskProblem->clear();
        lblTaskProblem->setToolTip(QString());
        OKButton->setEnabled(true);
        return;
    }
    // Text typed earlier and not confirmed gives way to the action's own.
    txtTask->setText(QString::fromStdString(edit_->StartTask()));
    txtTask->show();
    lblTaskProblem->show();
    txtTask_Change();
    if (isVisible()) {
        txtTask->setFocus();
        txtTask->selectAll();
    }
}

void frmResourcePlanItem::txtTask_Change() {
    if (selectedCode_ != 3) return;
    const std::string text = txtTask->text().toStdString();
    const std::string problem = project_->PlanNames().TaskTextProblem(text);
    OKButton->setEnabled(problem.empty());
    // An empty box needs no reason: the learner has not typed yet.
    const QString reason = problem.empty() || text.empty() ? QString() : QString::fromStdString("The task list " + problem + ".");
    lblTaskProblem->setText(reason);
    // A long task id quoted in the reason may need more lines than there is room for.
    lblTaskProblem->setToolTip(reason);
}

void frmResourcePlanItem::OKButton_Click() {
    // A choice refused stays in the dialog for the learner to change.
    if (std::optional<std::string> refusal =
            edit_->Apply(selectedCode_, txtTask->text().toStdString(), *project_->ResourcePlan(), *project_)) {
        ShowRefusal({kPlanEditRefusalTitle, *refusal});
        return;
    }
    accept();
}

// Escape closes nothing: only Cancel and the close box do.
void frmResourcePlanItem::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void frmResourcePlanItem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (selectedCode_ == 3) {
        txtTask->setFocus();
        txtTask->selectAll();
    }
}

}  // namespace qm
