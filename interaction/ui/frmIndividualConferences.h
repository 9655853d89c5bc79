#pragma once

#include <functional>
#include <memory>

#include "interaction/TrainingChoice.h"
#include "interaction/ui/DayGridDialog.h"

namespace qm {

class Conferences;
class Project;

// "Individual Conferences : day": the one-on-one conferences of one weekday, up to eight
// (worker, topic, duration, feedback). OK checks the day's hours, the week's stored stakeholder
// visits and the training chosen but not yet stored in the team interaction window, and writes
// the conferences into the list handed in when all pass.
class frmIndividualConferences : public DayGridDialog {
    Q_OBJECT
public:
    explicit frmIndividualConferences(QWidget* parent = nullptr);

    // The most hours the day's conferences may take together (8 until set).
    void SetDurationLimit(double hours) { limit_ = hours; }
    // The day's conferences: shown now, written only by a successful OK.
    void SetConferences(std::shared_ptr<Conferences> conferences);
    // The project: its workers on the project fill the worker list.
    void SetProject(std::shared_ptr<Project> project);
    // The week's training as chosen in the team interaction window, read when OK checks.
    void SetUnsavedTraining(std::function<TrainingChoice()> training) { training_ = std::move(training); }

private:
    void OKButton_Click() override;

    std::shared_ptr<Conferences> target_;
    std::shared_ptr<Project> project_;
    std::function<TrainingChoice()> training_;
    double limit_ = 8.0;
};

}  // namespace qm
