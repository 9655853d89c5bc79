/*
 * Shows one weekday's conferences in a four-column grid of drop-down lists, filled from a
 * conference list and the project's workers. OK turns every filled row into a new conference and
 * checks the whole day against the hour limit, the stakeholder contacts stored for the week and
 * the training chosen in the caller. Only when no refusal comes back does it copy the day into the
 * list handed in and close.
 */
#include "interaction/ui/frmIndividualConferences.h"

#include <QComboBox>

#include "interaction/ConferenceCheck.h"
#include "interaction/CurrentWeek.h"
#include "interaction/Refusal.h"
#include "interaction/ui/GridCellLists.h"
#include "runtime/Variant.h"
#include "runtime/ui/DialogLayout.h"
#include "simulation/Project.h"
#include "workforce/Conferences.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"
#include "workforce/WorkerConference.h"

namespace qm {

namespace {

std::vector<DayGridDialog::Column> ConferenceColumns() {
    // A default conference supplies the entries of the topic, duration and feedback lists; the
    // resource list starts empty and SetProject fills it.
    const WorkerConference names;
    return {{QObject::tr("Resource"), 2000, "cmbResource", {}},
            {QObject::tr("Topic"), 2000, "cmbTopic", names.TopicTexts()},
            {QObject::tr("Duration"), 1300, "cmbDuration", names.DurationTexts()},
            {QObject::tr("Feedback"), 1450, "cmbFeedback", names.FeedbackTexts()}};
}

}  // namespace

frmIndividualConferences::frmIndividualConferences(QWidget* parent)
    : DayGridDialog(parent, "frmIndividualConferences", "Individual Conferences", TwipsSize(7080, 2985),
                    "gridConferences", Twips(120, 120, 6855, 2295), ConferenceColumns(), 2, Twips(4440, 2520, 1215, 375),
                    Twips(5760, 2520, 1215, 375)) {
    // New rows start with these entries; the resource column has no default.
    Lists()->SetDefaults({std::nullopt, QString("Productivity"), QString("1 hour"), QString("Praise")});
    FitGridRows();
}

void frmIndividualConferences::SetConferences(std::shared_ptr<Conferences> conferences) {
    target_ = std::move(conferences);
    std::vector<std::vector<QString>> rows;
    for (const auto& conference : *target_)
        rows.push_back({QString::fromStdString(conference->ResourceName()), QString::fromStdString(conference->TopicStr()),
                        QString::fromStdString(conference->DurationStr()),
                        QString::fromStdString(conference->FeedbackStr())});
    Lists()->Fill(rows);
}

void frmIndividualConferences::SetProject(std::shared_ptr<Project> project) {
    project_ = std::move(project);
    QComboBox* workers = Lists()->List(0);
    workers->clear();
    for (const auto& worker : *project_->Resources())
        if (worker->IsOnProject()) workers->addItem(QString::fromStdString(worker->Name()));
    // No worker is selected until the learner picks one.
    workers->setCurrentIndex(-1);
}

void frmIndividualConferences::OKButton_Click() {
    // Any list still open in the grid is left before the rows are read.
    Lists()->LeaveCell();
    // Built apart from target_, so a refused OK leaves the handed-in list as it was.
    Conferences day;
    for (const auto& row : Lists()->FilledRows()) {
        auto conference = std::make_shared<WorkerConference>();
        conference->SetResourceName(row[0].toStdString());
        conference->SetTopic(Variant(row[1].toStdString()));
        conference->SetDuration(Variant(row[2].toStdString()));
        conference->SetFeedback(Variant(row[3].toStdString()));
        day.Add(std::move(conference));
    }
    // Without a source of training, the check sees an empty choice.
    const TrainingChoice training = training_ ? training_() : TrainingChoice{};
    if (auto refusal = CheckConferences(day, static_cast<int16_t>(Day()), limit_, *CurrentStakeholderContacts(*project_),
                                        training, *project_->Training())) {
        ShowRefusal(*refusal);
        // The dialog stays open so the learner can correct the rows.
        return;
    }
    if (target_) target_->Copy(day);
    accept();
}

}  // namespace qm
