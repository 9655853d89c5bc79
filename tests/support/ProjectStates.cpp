/*
 * Builds fixture projects for tests: one just loaded from the scenario database, and one moved on
 * by four helpers that each give a group of project members state of their own. The helpers run on
 * one project in a fixed order, and later ones read what earlier ones set: worker 1's name feeds
 * the stakeholder visit and the education line, and the series are recorded last, once the tasks,
 * workers and cost are in place.
 */
#include "tests/support/ProjectStates.h"

#include "conditions/Condition.h"
#include "planning/EducationPlan.h"
#include "planning/Risk.h"
#include "project/Defects.h"
#include "project/Stakeholders.h"
#include "project/Task.h"
#include "references/References.h"
#include "simulation/Project.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/TeamReward.h"

namespace qm::test {

// Each call makes a new project, so tests that call it share no state.
std::shared_ptr<Project> LoadedFixtureProject(ScenarioDatabase& fixture) {
    auto project = std::make_shared<Project>();
    project->Load(fixture);
    return project;
}

namespace {

void MoveTasksOn(Project& project, ScenarioDatabase& fixture) {
    // Calendar time 12 is set first, and the delay of task 4 below is given the same 12.
    project.SetCalendarTime(12);
    Task& requirements = *project.Item("1");
    requirements.AccumulateEarnedValue(1, 80);  // all its effort: complete
    // Runs only after task 1's earned value is in, so the update sees it finished.
    project.Network().UpdatePredecessors("1");
    Task& design = *project.Item("2");
    design.SetState(Task::InProgress);
    design.AccumulateEarnedValue(2, 12.5);
    design.SetTotalHoursWorked(20);
    design.SetWeeklyHoursWorked(8);
    project.Item("4")->DelayTask(12, 3, "Waiting for the design review");
    // Task 7 is added from the fixture only now, on top of the network already loaded.
    project.LoadDeferredTask(fixture, "7");
}

void PutWorkersOn(Project& project) {
    Worker& first = *project.Resources()->Item(1);
    first.SetStatus(6);
    first.SetTaskAssignment(1, "2");
    first.SetTaskAssignment(2, "4");
    // The 20 hours match the total set on task 2 above.
    first.SetHoursOnTask("2", 20);
    first.SetHoursOvertime(4);
    first.SetMorale(0.6);
    // The week is opened before the absent day is added.
    first.AttendanceHistory().AddNewWeek();
    first.AttendanceHistory().AddAbsentDay();
    Worker& second = *project.Resources()->Item(2);
    second.SetStatus(6);
    second.SetTaskAssignment(1, "2");
}

void OpenSecondWeek(Project& project) {
    project.MeetingHistory()->AddNewWeek();
    auto recognition = std::make_shared<WeeklyRecognition>();
    recognition->TeamReward()->SetKind(2);
    project.RecognitionHistory()->Add(recognition);
    auto interactions = std::make_shared<WeeklyStkhldrInteractions>();
    auto visit = std::make_shared<StakeholderInteraction>();
    visit->SetStakeholder(2);
    visit->SetInteraction(3);
    visit->SetWeekDay(4);
    visit->SetResourceName(project.Resources()->Item(1)->Name());
    visit->SetOccurred(true);
    interactions->Add(visit);
    project.StakeholderHistory()->Add(interactions);
}

void FillPlansAndSeries(Project& project, ScenarioDatabase& fixture) {
    // The pointer is taken before Remove, so the condition outlives its removal and can be moved
    // to the fired list.
    std::shared_ptr<Condition> fired = project.Conditions()->Item(1);
    project.Conditions()->Remove(1);
    project.FiredConditions()->Add(fired);

    auto risk = std::make_shared<Risk>();
    risk->SetEventId("R1");
    risk->SetProbability(30);
    risk->SetCostImpact(2500.5);
    risk->SetScheduleImpact(1.5);
    risk->SetAction("Hire a contractor");
    project.RisksPlan()->Add(risk);
    auto course = std::make_shared<EducationPlanLineItem>();
    course->SetResourceName(project.Resources()->Item(1)->Name());
    course->SetWeekNum(3);
    course->SetCourseNum(1);
    project.EducationPlan()->Add(course);

    // Cost is set before the Record calls below, so they run on a project that already has its
    // cost.
    project.SetCost(5432.25);
    project.RecordProjectFinishEstimate();
    project.RecordQPI();
    project.RecordFinalCostEstimate();
    project.RecordTotalCost();
    project.RecordEarnedValue();
    // The count is set before RecordDefects runs.
    project.Defects()->SetDefectCount("Code", 12.5);
    project.Defects()->RecordDefects();
    project.SetScopeChangeAwareness(0.4);
    project.Stakeholders()->SetMutualTrust(2, 0.8);
    project.References()->LoadDeferredReference(fixture, "SecurityMemo");
}

}  // namespace

std::shared_ptr<Project> BusyFixtureProject(ScenarioDatabase& fixture) {
    std::shared_ptr<Project> project = LoadedFixtureProject(fixture);
    MoveTasksOn(*project, fixture);
    PutWorkersOn(*project);
    OpenSecondWeek(*project);
    FillPlansAndSeries(*project, fixture);
    return project;
}

}  // namespace qm::test
