#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simulation/Project.h"
#include "workforce/Worker.h"

namespace qm {

class Task;
class TrainingClass;

namespace test {

// A current project for the behaviour models to read, with an empty pool and course catalogue,
// uninstalled again after the test. Days are absolute working days (week d \ 5 + 1).
class ModelFixture : public ::testing::Test {
protected:
    ModelFixture();
    ~ModelFixture() override;

    // Makes `day` today, adding the weeks the histories need to reach it.
    void SetToday(int16_t day);
    // A conference with the worker on the day (rated `appropriate`) and a team-meeting item on the day.
    void Confer(const std::string& worker, int16_t day, int32_t topic, int32_t feedback, int32_t appropriate);
    void Meet(int16_t day, int32_t topic, double hours, int32_t feedback = 0);
    // A worker on the project, in the pool.
    Worker& AddWorker(const std::string& name);
    // A primary skill (of the fixture scenario's catalogue) with the given base effectiveness
    // at work requiring skill 1.
    static void GiveSkill(Worker& worker, int16_t skillId, float effectivenessAtSkill1);
    // A course appended to the catalogue.
    TrainingClass& AddCourse(int32_t id);
    // An in-progress task with one requirement of skill 1 and the given effort and planned staffing.
    Task& AddActiveTask(const std::string& id, double effort, double plannedStaffing);

    std::shared_ptr<Project> project_ = std::make_shared<Project>();
};

}  // namespace test
}  // namespace qm
