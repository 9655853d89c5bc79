/*
 * Holds a Project by reference and forwards each call to the Project member of the same name, so a
 * test can run one weekly step, such as a single report or day, and check its effect alone.
 * Calling those private members requires Project to name this class a friend. SetDayOfWeek writes
 * the project's weekday field directly, and the reports on today's meetings, absences, conferences
 * and interactions read it.
 */
#pragma once

#include <memory>
#include <string>

#include "simulation/Project.h"
#include "workforce/TrainingClass.h"

namespace qm {

// Runs the weekly run's private steps one at a time, so a test can look at one step alone.
class WeekSteps {
public:
    // Keeps only a reference: the project must outlive this object, and copies act on the same
    // project.
    explicit WeekSteps(Project& project) : project_(project) {}

    // The day of the week the steps below take as today (1 Monday to 5 Friday).
    void SetDayOfWeek(int32_t day) { project_.calendarTimeDayOfWeek_ = day; }

    void StatusWeekHeader() { project_.StatusWeekHeader(); }
    void StatusVacations() { project_.StatusVacations(); }
    void StatusTaskHours() { project_.StatusTaskHours(); }
    void StatusWeeklyHours() { project_.StatusWeeklyHours(); }
    void StatusWorkProgress() { project_.StatusWorkProgress(); }
    void StatusMeetings() { project_.StatusMeetings(); }
    void StatusAbsenteeism() { project_.StatusAbsenteeism(); }
    void StatusConferences() { project_.StatusConferences(); }
    void StatusStakeholderInteractions() { project_.StatusStakeholderInteractions(); }
    void MoveWorkersAtWeekEnd() { project_.MoveWorkersAtWeekEnd(); }
    void ChargeRecognition(int16_t headCount) { project_.ChargeRecognition(headCount); }

    void RunDay(bool overtime) { project_.RunDay(overtime); }
    void PrepareWorkerHours(bool overtime) { project_.PrepareWorkerHours(overtime); }
    void UpdateAssignments(const Task& task) { project_.UpdateAssignments(task); }
    void CheckProjectComplete() { project_.CheckProjectComplete(); }

    bool IsVisitScheduled(const Worker& worker, int32_t day) { return project_.IsVisitScheduled(worker, day); }
    // course is passed by non-const reference, so the call may set it.
    bool IsTrainingScheduled(Worker& worker, int32_t day, std::shared_ptr<TrainingClass>& course) {
        return project_.IsTrainingScheduled(worker, day, course);
    }
    void TabulateTrainingCosts() { project_.TabulateTrainingCosts(); }
    void AddToLaborBudgetSpent(const Worker& worker, int32_t amount) { project_.AddToLaborBudgetSpent(worker, amount); }

private:
    Project& project_;
};

}  // namespace qm
