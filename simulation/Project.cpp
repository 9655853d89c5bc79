/*
 * Implements the project's construction, its members created on first use, task network editing,
 * and the progress, budget and weekly result figures. QPI, the final cost estimate and earned
 * value each combine PercentComplete or PlannedBudget with cost_, and each Record method appends
 * one figure to its series. Network edits go through network_ and end by recomputing the critical
 * path and raising ScopeChange so the windows redraw.
 */
#include "simulation/Project.h"

#include "planning/EducationPlan.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "project/BudgetedCostPlan.h"
#include "project/CriticalPath.h"
#include "project/ScenarioFields.h"
#include "project/Stakeholders.h"
#include "project/Task.h"
#include "project/TaskReader.h"
#include "project/WBS_Collector.h"
#include "references/References.h"
#include "runtime/Common.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/StakeholderHistory.h"

namespace qm {

namespace {
// Creates the member on the first read and returns a shared copy of the pointer, so a caller keeps
// what it got even if the member is later replaced.
template <typename T>
std::shared_ptr<T> CreatedOnFirstUse(std::shared_ptr<T>& member) {
    if (!member) member = std::make_shared<T>();
    return member;
}
}  // namespace

// Uses the accessors, so each history and the stakeholder plan is created before its first record
// is added.
Project::Project() {
    MeetingHistory()->Add(std::make_shared<WeeklyMeetings>());
    RecognitionHistory()->Add(std::make_shared<WeeklyRecognition>());
    StakeholderHistory()->Add(std::make_shared<WeeklyStkhldrInteractions>());
    for (int32_t stakeholder = 1; stakeholder <= 5; ++stakeholder) {
        auto line = std::make_shared<StakeholderPlanLineItem>();
        line->SetStakeholder(stakeholder);
        StakeholderPlan()->Add(std::move(line));
    }
}

Project::~Project() = default;

std::shared_ptr<qm::Stakeholders> Project::Stakeholders() { return CreatedOnFirstUse(stakeholders_); }
std::shared_ptr<qm::References> Project::References() { return CreatedOnFirstUse(references_); }
std::shared_ptr<qm::EducationPlan> Project::EducationPlan() { return CreatedOnFirstUse(educationPlan_); }
std::shared_ptr<RiskList> Project::RisksPlan() { return CreatedOnFirstUse(risksPlan_); }
std::shared_ptr<qm::StakeholderPlan> Project::StakeholderPlan() { return CreatedOnFirstUse(stakeholderPlan_); }
std::shared_ptr<qm::RecognitionHistory> Project::RecognitionHistory() { return CreatedOnFirstUse(recognitionHistory_); }
std::shared_ptr<qm::StakeholderHistory> Project::StakeholderHistory() { return CreatedOnFirstUse(stakeholderHistory_); }
std::shared_ptr<qm::MeetingHistory> Project::MeetingHistory() { return CreatedOnFirstUse(meetingHistory_); }

void Project::LoadDeferredReference(const std::string& key) {
    auto library = References();
    library->LoadDeferredReference(*OpenScenarioDatabase(), key);
}

// The raw pointer is taken before the move empties task. SetProject runs only after the network
// has accepted the task, so a task refused as a duplicate is not tied to this project.
void Project::AddTask(std::shared_ptr<Task> task, const std::vector<Variant>& predecessorIds) {
    Task* added = task.get();
    network_.AddTask(std::move(task), predecessorIds);
    added->SetProject(this);
}

void Project::AddTaskDependency(const std::string& taskId, const std::string& predecessorId) {
    network_.AddTaskDependency(taskId, predecessorId);
}

// The task is added without predecessors, then each Id of the Predecessors text is linked in turn;
// a null field leaves it with none.
std::shared_ptr<Task> Project::LoadTask(const ScenarioRow& row, ScenarioDatabase& database) {
    std::shared_ptr<Task> task = ReadTask(row, database);
    AddTask(task);
    ScenarioFields fields(row, "Tasks");
    if (!fields.IsNull("Predecessors"))
        for (const std::string& id : ParsePredecessorIds(fields.Text("Predecessors"))) AddTaskDependency(task->Id(), id);
    return task;
}

void Project::SetTaskDependency(const std::string& taskId, const std::string& predecessors, int16_t row,
                                int16_t col) {
    const std::shared_ptr<Task>& task = Item(taskId);
    const std::vector<std::string> named = ParsePredecessorIds(predecessors);
    // Refused before the lists change: a network left with a missing task or a cycle has no
    // schedule, and every later week would fail on it.
    for (const std::string& id : named) {
        if (id.empty()) continue;
        // Position 0 means the network holds no task with this Id.
        if (network_.PositionOf(id) == 0)
            Raise(ErrorNumber::InvalidArgument, "Project.SetTaskDependency",
                  "Task " + taskId + " cannot follow task " + id + ": the project has no such task.");
        // A cycle would close if the new predecessor is the task itself (in any letter case) or
        // already depends on it. For example, with 5 following 3, naming 5 as a predecessor of 3
        // is refused.
        if (EqualsNoCase(id, taskId) || network_.DependsOn(id, taskId))
            Raise(ErrorNumber::InvalidArgument, "Project.SetTaskDependency",
                  "Task " + taskId + " cannot follow task " + id + ": task " + id +
                      " would then depend on itself.");
    }
    // Reached only after every Id has passed, so a refusal leaves the previous predecessors in
    // place.
    network_.ClearDependencies(taskId);
    for (const std::string& id : named) AddTaskDependency(taskId, id);
    if (row != 0) task->SetNetworkRow(row);
    if (col != 0) task->SetNetworkCol(col);
    // The schedule is recomputed with the new links before the baseline is taken from it.
    CalcCritcalPath();
    task->SetBaseline();
    // A predecessor that completed before it was named will not complete again.
    for (const auto& predecessor : GetPredecessorTasks(taskId))
        if (predecessor->State() == Task::Complete) network_.UpdatePredecessors(predecessor->Id());
    events_.ScopeChange.Raise();
}

double Project::PercentComplete() const {
    double effort = 0;
    double earned = 0;
    bool allDone = true;
    for (const auto& task : network_) {
        double taskPercent = task->PercentComplete();
        effort += task->Effort();
        // Example: efforts 10 and 30 at 50% and 100% give earned 5 + 30 = 35 of 40, so 87.5.
        earned += taskPercent / 100.0 * task->Effort();
        if (taskPercent != 100.0) allDone = false;
    }
    // Without effort to weigh by, the project is done only when every task is.
    if (effort == 0) return allDone && Count() > 0 ? 100.0 : 0.0;
    double percent = RoundHalfEven(earned / effort * 100.0, 2);
    if (percent > 100.0) percent = 100.0;
    // Rounding can reach 100 while some task is still short of it, for example 99.996 rounding to
    // 100.00; the project then reports 99.9.
    if (percent == 100.0 && !allDone) percent = 99.9;
    return percent;
}

void Project::CalcCritcalPath() { CriticalPath(network_, calendarTime_).Compute(); }

void Project::SetBaseline() {
    for (const auto& task : network_) task->SetBaseline();
}

// Approved budgets that add up past a single's range (a session saved before the amounts were
// bounded, or made by hand) are carried as the double they add up to, so every week still runs
// with them, as the Budget tab shows them past the limit.
double Project::PlannedBudget() const {
    if (!wbs_) return 0.0;
    // The held total is used when there is one; the exact sum is computed only otherwise.
    if (const std::optional<double> total = wbs_->HeldTotal(&WBS_Node::Budget)) return *total;
    return wbs_->ExactTotal(&WBS_Node::Budget);
}

double Project::PercentBudgetSpent() const {
    double budget = PlannedBudget();
    // Example: cost 30000 of a 120000 budget gives 25.
    return budget == 0 ? 0.0 : cost_ / budget * 100.0;
}

double Project::QPI() const {
    double qpi = 1.0;
    double percentComplete = PercentComplete();
    // Example: 25% of the budget spent at 12.5% complete gives 2.0.
    if (percentComplete > 0) qpi = PercentBudgetSpent() / percentComplete;
    return qpi;
}

std::shared_ptr<DblObjectList> Project::BudgetedCostPlan() { return CreatedOnFirstUse(budgetedCostPlan_); }
std::shared_ptr<IntObjectList> Project::ProjectFinishEstimates() { return CreatedOnFirstUse(projectFinishEstimates_); }
std::shared_ptr<DblObjectList> Project::QPIs() { return CreatedOnFirstUse(qpis_); }
std::shared_ptr<DblObjectList> Project::FinalCostEstimates() { return CreatedOnFirstUse(finalCostEstimates_); }
std::shared_ptr<DblObjectList> Project::WeeklyCumulativeCosts() { return CreatedOnFirstUse(weeklyCumulativeCosts_); }
std::shared_ptr<DblObjectList> Project::WeeklyEarnedValues() { return CreatedOnFirstUse(weeklyEarnedValues_); }

void Project::RecordProjectFinishEstimate() {
    int16_t finish = GetLastTask()->LateFinishDay();
    ProjectFinishEstimates()->Add(std::make_shared<IntObject>(finish));
}

void Project::RecordQPI() {
    double qpi = QPI();
    QPIs()->Add(std::make_shared<DblObject>(qpi));
}

void Project::RecordFinalCostEstimate() {
    double percentComplete = PercentComplete();
    // Extrapolates cost to 100%: 20000 spent at 40% complete gives 50000; 0 before any progress.
    double estimate = percentComplete == 0 ? 0.0 : 100.0 * cost_ / percentComplete;
    FinalCostEstimates()->Add(std::make_shared<DblObject>(estimate));
}

void Project::RecordTotalCost() { WeeklyCumulativeCosts()->Add(std::make_shared<DblObject>(cost_)); }

void Project::RecordEarnedValue() {
    double budget = PlannedBudget();
    // Example: 40% complete of a 50000 budget gives 20000.
    double earned = PercentComplete() * budget / 100.0;
    WeeklyEarnedValues()->Add(std::make_shared<DblObject>(earned));
}

void Project::InitBudgetedCostPlan() {
    // Whoever still holds the old plan keeps it as it was.
    if (!BudgetedCostPlan()->Empty()) budgetedCostPlan_ = std::make_shared<DblObjectList>();
    AppendBudgetedCostPlan(*budgetedCostPlan_, network_, PlannedBudget());
}

}  // namespace qm
