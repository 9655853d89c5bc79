#include "planning/ResourcePlan.h"
#include "project/Defects.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/TaskReader.h"
#include "project/TaskRowChecks.h"
#include "project/WBS_Collector.h"
#include "references/References.h"
#include "runtime/Common.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"
#include "simulation/Project.h"
#include "simulation/RuleEngine.h"
#include "workforce/Resources.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

namespace qm {

namespace {
const char* const kLoadDeferredTask = "Project.LoadDeferredTask";
}  // namespace

void Project::Load() { Load(*OpenScenarioDatabase()); }

void Project::Load(ScenarioDatabase& database) {
    LoadConfiguration(database);
    defects_ = std::make_shared<qm::Defects>();
    defects_->LoadFromDatabase(database);
    wbs_ = std::make_shared<WBS_Collector>();
    wbs_->LoadFromDatabase(database);
    skills_ = std::make_shared<qm::Skills>();
    skills_->LoadFromDatabase(database);
    // The plan's rows name skills of the catalogue, and workers and tasks of the scenario. The
    // plan loads before the tasks, from the same rows: a repeated task Id, which would make a
    // plan's id name either task, is refused first.
    const std::vector<ScenarioRow> tasks = database.ReadTable("Tasks", "Id");
    CheckKeysDiffer(tasks, "Tasks", {"Id"}, "each task needs an Id of its own.");
    planNames_ = ResourcePlanNames::FromRows(database.ReadTable("Workers"), tasks);
    resourcePlan_ = std::make_shared<qm::ResourcePlan>();
    resourcePlan_->LoadFromDatabase(database, *skills_, *planNames_);
    LoadTasks(database, tasks);
    training_ = std::make_shared<qm::Training>();
    training_->LoadFromDatabase(database);
    resources_ = std::make_shared<qm::Resources>();
    resources_->LoadFromDatabase(database, *this);
    // The plan's rows are priced at their workers' rates, so only once the pool is there.
    resourcePlan_->RefuseLabourPastBound(database.ReadTable("ResourcePlan"), *this);
    LoadConditions(database);
    references_ = std::make_shared<qm::References>();
    references_->LoadFromDatabase(database);
}

// Nothing of the row is used: an unreadable database or a missing table fails here, first.
void Project::LoadConfiguration(ScenarioDatabase& database) {
    database.ReadWhere("Configuration", "Name", Variant(std::string("Default")));
}

void Project::LoadTasks(ScenarioDatabase& database, const std::vector<ScenarioRow>& rows) {
    CheckTaskSkillRows(database, rows, *skills_);
    CheckBudgetRowsNameTasks(database, rows);
    std::vector<const ScenarioRow*> loaded;
    for (const ScenarioRow& row : rows) {
        if (ScenarioFields(row, "Tasks").IsFalse("DeferLoad")) {
            LoadTask(row, database);
            loaded.push_back(&row);
        } else {
            // Read now and dropped, with what adding it reads besides: a bad value fails the load,
            // not the week that adds the task.
            ReadTask(row, database);
            ScenarioFields fields(row, "Tasks");
            fields.TextOrEmpty("Predecessors");
            fields.TextOrEmpty("Successors");
        }
    }
    // Without a task there is no schedule to start from.
    if (Count() == 0) Raise(ErrorNumber::InvalidArgument, "Project.LoadTasks", "Table Tasks has no task to load.");
    CheckNetworkCompletes(network_, loaded);
    CheckEveryTaskCanJoin(rows);
    Start();
}

void Project::LoadConditions(ScenarioDatabase& database) {
    conditions_ = std::make_shared<ConditionList>();
    firedConditions_ = std::make_shared<ConditionList>();
    Rules().LoadConditionRows(database, this, *conditions_);
}

const ResourcePlanNames& Project::PlanNames() {
    if (planNames_ && planNames_->HoldsScenario()) return *planNames_;
    // The week cell and Import Plan check against these: a session whose scenario database
    // cannot be read (moved away, or damaged since) still plans its own tasks and workers.
    std::vector<std::string> workers, tasks;
    if (resources_)
        for (const auto& worker : *resources_) workers.push_back(worker->Name());
    for (const auto& task : *this) tasks.push_back(task->Id());
    planNames_ = ResourcePlanNames(std::move(workers), std::move(tasks), ResourcePlanNames::Holder::Project);
    try {
        planNames_->Include(ResourcePlanNames::FromScenario(*OpenScenarioDatabase()));
    } catch (const RuntimeError&) {
    }
    return *planNames_;
}

bool Project::LoadDeferredTask(const std::string& taskId) { return LoadDeferredTask(*OpenScenarioDatabase(), taskId); }

bool Project::LoadDeferredTask(ScenarioDatabase& database, const std::string& taskId) {
    // The number column finds "07" as 7; the text column of WBS_DE is then asked for the row's own Id.
    std::vector<ScenarioRow> rows = database.ReadWhere("Tasks", "Id", Variant(taskId));
    if (rows.empty())
        Raise(ErrorNumber::InvalidArgument, kLoadDeferredTask,
              "Task " + taskId + " cannot be added: no row of table Tasks has that Id.");
    const ScenarioRow& row = rows.front();
    ScenarioFields fields(row, "Tasks");
    const std::string id = fields.Text("Id");
    if (network_.PositionOf(id) != 0) return false;

    // Every task the row names must be in the project before anything changes.
    const std::vector<std::string> predecessors =
        fields.IsNull("Predecessors") ? std::vector<std::string>{} : ParsePredecessorIds(fields.Text("Predecessors"));
    const std::string successor = fields.TextOrEmpty("Successors");
    std::vector<std::string> named = predecessors;
    if (!successor.empty()) named.push_back(successor);
    for (const std::string& other : named)
        if (!other.empty() && network_.PositionOf(other) == 0)
            Raise(ErrorNumber::InvalidArgument, kLoadDeferredTask,
                  "Task " + id + " cannot be added: the task " + other + " it names in table Tasks is not in the project.");
    // A predecessor that is the successor, or already follows it, would make the new task close
    // a cycle that no schedule can hold.
    if (!successor.empty())
        for (const std::string& other : predecessors)
            if (!other.empty() && (EqualsNoCase(other, successor) || network_.DependsOn(other, successor)))
                Raise(ErrorNumber::InvalidArgument, kLoadDeferredTask,
                      "Task " + id + " cannot be added: task " + successor +
                          ", which it names as its successor, would then depend on itself.");

    std::shared_ptr<Task> task = LoadTask(row, database);
    // The successor text is one Id, not a list.
    if (!successor.empty()) AddTaskDependency(successor, task->Id());
    CalcCritcalPath();
    task->SetBaseline();
    std::vector<ScenarioRow> leaves = database.ReadWhere("WBS_DE", "TaskId", Variant(id));
    if (!leaves.empty()) {
        if (!wbs_) wbs_ = std::make_shared<WBS_Collector>();
        wbs_->LoadWBS_DataEntry(leaves.front());
    }
    InitBudgetedCostPlan();
    // The task is in the collection under its own Id, whatever text it was asked for by.
    for (const auto& predecessor : GetPredecessorTasks(task->Id()))
        if (predecessor->PercentComplete() == 100.0) network_.UpdatePredecessors(predecessor->Id());
    events_.ScopeChange.Raise();
    return true;
}

}  // namespace qm
