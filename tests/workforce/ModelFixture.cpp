/*
 * Implements the fixture, which installs a fresh Project as the current project for the behaviour
 * models and removes it again on destruction. The project starts with an empty Resources pool and
 * an empty Training catalogue. The helpers take absolute working days and map them to week day / 5
 * + 1 and weekday day % 5 + 1, so SetToday must first grow the histories before Confer or Meet
 * writes into a week. GiveSkill takes its defaults from one skill catalogue, loaded once from the
 * fixture database and shared by every test.
 */
#include "tests/workforce/ModelFixture.h"

#include <cmath>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Skill.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "simulation/CurrentSession.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/TaskWithEffort.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/Training.h"

namespace qm::test {

namespace {

// The fixture scenario's skill catalogue, whose default matrix sizes each worker's own.
const Skills& SkillCatalogue() {
    // The lambda runs on the first call only; the database is opened once and closed when the
    // lambda returns.
    static const Skills catalogue = [] {
        Skills skills;
        SqliteScenarioDatabase database(FixtureDatabasePath());
        skills.LoadFromDatabase(database);
        return skills;
    }();
    return catalogue;
}

}  // namespace

ModelFixture::ModelFixture() {
    // The pool and the catalogue are set before the project is installed, so the models never see
    // a project without them.
    project_->SetResources(std::make_shared<Resources>());
    project_->SetTraining(std::make_shared<Training>());
    SetCurrentProject(project_);
}

// Clears the current project so that no later test reads this fixture's project.
ModelFixture::~ModelFixture() { SetCurrentProject(nullptr); }

void ModelFixture::SetToday(int16_t day) {
    // Adds one week per pass to all three histories, which keeps them the same length, until the
    // meeting history reaches week day / 5 + 1. Day 7 needs 2 weeks; day 4 needs just 1.
    while (project_->MeetingHistory()->Count() < day / 5 + 1) {
        project_->MeetingHistory()->AddNewWeek();
        project_->RecognitionHistory()->Add(std::make_shared<WeeklyRecognition>());
        project_->StakeholderHistory()->Add(std::make_shared<WeeklyStkhldrInteractions>());
    }
    project_->SetCalendarTime(day);
}

void ModelFixture::Confer(const std::string& worker, int16_t day, int32_t topic, int32_t feedback, int32_t appropriate) {
    auto conference = std::make_shared<WorkerConference>();
    conference->SetResourceName(worker);
    conference->SetTopic(topic);
    conference->SetFeedback(feedback);
    conference->SetAppropriate(appropriate);
    // Day 12 goes to week 3, weekday 3, which SetToday must already have created.
    project_->MeetingHistory()->Item(day / 5 + 1)->GetConferences(day % 5 + 1)->Add(conference);
}

void ModelFixture::Meet(int16_t day, int32_t topic, double hours, int32_t feedback) {
    auto item = std::make_shared<AgendaItem>();
    item->SetTopic(topic);
    // Turns hours into a duration code: 1 hour -> 1 and 3 hours -> 5, which matches DurationStr(5)
    // = "3 hours" in the meeting tests.
    item->SetDuration(static_cast<int32_t>(std::lround(hours * 2)) - 1);  // .5 hours is code 0
    item->SetFeedback(feedback);
    project_->MeetingHistory()->Item(day / 5 + 1)->GetTeamMeeting(day % 5 + 1)->Add(item);
}

Worker& ModelFixture::AddWorker(const std::string& name) {
    auto worker = std::make_shared<Worker>();
    worker->SetName(name);
    worker->SetStatus(Worker::OnProject);
    project_->Resources()->Add(worker);
    return *worker;
}

void ModelFixture::GiveSkill(Worker& worker, int16_t skillId, float effectiveness) {
    auto skill = std::make_shared<Skill>();
    // The defaults come first, so the matrix has its size before the single cell for skill 1 is
    // set.
    skill->SetDefaults(SkillCatalogue());
    skill->SetSkillId(skillId);
    skill->SkillCompatibility(1, skillId, effectiveness);
    worker.SetSkill(skill);
}

TrainingClass& ModelFixture::AddCourse(int32_t id) {
    auto course = std::make_shared<TrainingClass>();
    course->SetId(id);
    project_->Training()->Add(course);
    return *course;
}

Task& ModelFixture::AddActiveTask(const std::string& id, double effort, double plannedStaffing) {
    std::shared_ptr<Task> task = TaskWithEffort(id, effort);
    // The task's only requirement is item 1 of its skills.
    task->Skills()->Item(1)->SetPlannedStaffing(plannedStaffing);
    project_->AddTask(task);
    task->SetState(Task::InProgress);
    return *task;
}

}  // namespace qm::test
