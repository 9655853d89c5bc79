/*
 * Converts the week's training between the workers and a TrainingChoice. StoredTraining reads
 * class numbers from workers on the project and sorts them into individual rows or shared team
 * courses by what the catalogue says. StoreTraining clears every worker and writes a choice back.
 */
#include "interaction/TrainingChoice.h"

#include <algorithm>
#include <memory>

#include "runtime/KeyValueHolder.h"
#include "runtime/RuntimeError.h"
#include "workforce/Resources.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/Worker.h"

namespace qm {

// The range test runs first, so only weekdays within the week reach the course; weekday 1 asks it
// about day 0.
bool RunsOnWeekday(const TrainingClass& course, int32_t weekday) {
    // The course's days count from 0 for Monday.
    return weekday >= WeeklyMeetings::FirstWeekday && weekday <= WeeklyMeetings::LastWeekday &&
           course.OccursOnDay(static_cast<int16_t>(weekday - 1));
}

bool CourseOnWeekday(const Training& catalogue, int16_t classNumber, int32_t weekday) {
    const TrainingClass* course = catalogue.Course(classNumber);
    return course && RunsOnWeekday(*course, weekday);
}

TrainingChoice StoredTraining(const Resources& pool, const Training& catalogue) {
    TrainingChoice choice;
    for (const auto& worker : pool) {
        // Workers off the project are skipped, so their stored courses never show in the choice.
        if (!worker->IsOnProject()) continue;
        for (const auto& entry : worker->Training()) {
            const int16_t classNumber = entry->Value();
            const TrainingClass* course = catalogue.Course(classNumber);
            if (!course) continue;
            if (!course->RequiresTeam()) {
                choice.individual.push_back({worker->Name(), classNumber});
            } else if (std::find(choice.team.begin(), choice.team.end(), classNumber) == choice.team.end()) {
                choice.team.push_back(classNumber);
            }
        }
    }
    std::sort(choice.team.begin(), choice.team.end());
    return choice;
}

namespace {

void AddCourse(Worker& worker, int16_t classNumber) {
    auto entry = std::make_shared<IntObject>();
    entry->SetValue(classNumber);
    worker.Training().Add(std::move(entry));
}

}  // namespace

void StoreTraining(const TrainingChoice& choice, Resources& pool) {
    // Every row's worker is found before any worker's training changes.
    std::vector<Worker*> rowWorkers;
    for (const TrainingChoice::Row& row : choice.individual) {
        std::shared_ptr<Worker> worker = pool.Worker(row.worker);
        if (!worker)
            Raise(ErrorNumber::InvalidArgument, "StoreTraining", "No worker of the pool is named " + row.worker + ".");
        rowWorkers.push_back(worker.get());
    }
    // Clearing only after every name has resolved means a missing worker raises with all training
    // unchanged.
    for (const auto& worker : pool) worker->ClearTraining();
    // rowWorkers matches choice.individual index for index, since each row either pushed one
    // pointer or raised.
    for (size_t i = 0; i < rowWorkers.size(); ++i) AddCourse(*rowWorkers[i], choice.individual[i].classNumber);
    for (int16_t classNumber : choice.team)
        for (const auto& worker : pool)
            if (worker->IsOnProject()) AddCourse(*worker, classNumber);
}

}  // namespace qm
