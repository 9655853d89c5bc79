#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class Resources;
class Training;
class TrainingClass;

// The week's training as the learner chooses it, before it is stored in the workers: the
// individual courses row by row (a worker and a class number, the course's position in the
// catalogue from 1) and the team courses chosen, in catalogue order.
struct TrainingChoice {
    struct Row {
        std::string worker;
        int16_t classNumber = -1;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> individual;
    std::vector<int16_t> team;
    bool operator==(const TrainingChoice&) const = default;
};

// Whether the course runs on the weekday (1 Monday to 5 Friday); never on a day outside the week.
bool RunsOnWeekday(const TrainingClass& course, int32_t weekday);
// The same for the course of a class number; a number the catalogue does not hold runs on no day.
bool CourseOnWeekday(const Training& catalogue, int16_t classNumber, int32_t weekday);

// The training stored in the workers on the project, in pool order: each individual course a
// row, each team course once. Class numbers the catalogue does not hold are left out.
TrainingChoice StoredTraining(const Resources& pool, const Training& catalogue);

// Replaces every worker's training: the individual rows go to their workers, the team courses
// to every worker on the project. A row naming no worker of the pool stores nothing at all.
void StoreTraining(const TrainingChoice& choice, Resources& pool);

}  // namespace qm
