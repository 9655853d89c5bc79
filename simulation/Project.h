#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "planning/ResourcePlanContext.h"
#include "planning/ResourcePlanNames.h"
#include "project/TaskContext.h"
#include "project/TaskNetwork.h"
#include "project/WBS_EntryIndex.h"
#include "runtime/Collection.h"
#include "runtime/Event.h"
#include "runtime/Persistent.h"
#include "runtime/ArchiveBytes.h"
#include "runtime/Variant.h"
#include "simulation/RuleEngine.h"
#include "simulation/SlotHolders.h"
#include "simulation/TaskCrews.h"
#include "simulation/TeamCapabilities.h"
#include "workforce/ResourcesContext.h"
#include "workforce/TaskTeam.h"

namespace qm {

class Defects;
class DblObject;
class EducationPlan;
class IntObject;
class MeetingHistory;
class RecognitionHistory;
class References;
class ResourcePlan;
class Resources;
class Risk;
class ScenarioDatabase;
class ScenarioRow;
class Skills;
class StakeholderHistory;
class StakeholderPlan;
class Stakeholders;
class Task;
class Training;
class TrainingClass;
class WBS_Collector;
class WBS_DataEntry;
class Worker;

using DblObjectList = Collection<std::shared_ptr<DblObject>>;
using IntObjectList = Collection<std::shared_ptr<IntObject>>;
using RiskList = Collection<std::shared_ptr<Risk>>;

// The root of one simulation run: the task network and calendar, the worker pool, the
// scenario's catalogues, the budget tree, the plans, the weekly histories and result series,
// the stakeholder attitudes and the conditions, and the events the windows redraw on.
//
// Members "created on first use" are created empty the first time they are read and never
// read as none; the catalogues the loader or the session reader stores read as none before.
class Project : public Persistent, public TaskContext, public ResourcesContext,
                public ResourcePlanContext {
public:
    // Raised synchronously, inside the raising call.
    struct EventSet {
        Event<const std::string&> Status;  // one line of status text; "\0" alone opens a week
        Event<> Complete;                  // the project has ended
        Event<> Change;                    // the weekly values have changed
        Event<int16_t> WeekProgress;       // percent of the week run
        Event<> ScopeChange;               // the network or the budget tree changed shape
    };

    // A new project is in its first week: one fresh record in each weekly history and five
    // stakeholder plan lines numbered 1 to 5.
    Project();
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    EventSet& Events() { return events_; }

    // --- Money, attitudes, catalogues and plans ---
    double Cost() const { return cost_; }
    void SetCost(double dollars) { cost_ = dollars; }
    // Kept for the session record only; the attitudes the models read are in Stakeholders().
    double ScopeChangeAwareness() const { return scopeChangeAwareness_; }
    void SetScopeChangeAwareness(double value) { scopeChangeAwareness_ = value; }

    std::shared_ptr<qm::Stakeholders> Stakeholders();
    std::shared_ptr<qm::References> References();
    std::shared_ptr<qm::EducationPlan> EducationPlan();
    std::shared_ptr<RiskList> RisksPlan();
    std::shared_ptr<qm::StakeholderPlan> StakeholderPlan();
    std::shared_ptr<qm::RecognitionHistory> RecognitionHistory();
    std::shared_ptr<qm::StakeholderHistory> StakeholderHistory();
    std::shared_ptr<qm::MeetingHistory> MeetingHistory();

    const std::shared_ptr<qm::Skills>& Skills() const override { return skills_; }
    void SetSkills(std::shared_ptr<qm::Skills> skills) { skills_ = std::move(skills); }
    const std::shared_ptr<qm::Defects>& Defects() const override { return defects_; }
    void SetDefects(std::shared_ptr<qm::Defects> defects) { defects_ = std::move(defects); }
    const std::shared_ptr<qm::ResourcePlan>& ResourcePlan() const { return resourcePlan_; }
    void SetResourcePlan(std::shared_ptr<qm::ResourcePlan> plan) { resourcePlan_ = std::move(plan); }
    const std::shared_ptr<WBS_Collector>& WBS() const { return wbs_; }
    void SetWBS(std::shared_ptr<WBS_Collector> wbs) { wbs_ = std::move(wbs); }
    const std::shared_ptr<qm::Training>& Training() const { return training_; }
    void SetTraining(std::shared_ptr<qm::Training> training) { training_ = std::move(training); }
    const std::shared_ptr<qm::Resources>& Resources() const override { return resources_; }
    void SetResources(std::shared_ptr<qm::Resources> resources) { resources_ = std::move(resources); }
    // The scenario's rules not fired yet and those fired, in firing order; none before loading.
    const std::shared_ptr<ConditionList>& Conditions() const { return conditions_; }
    const std::shared_ptr<ConditionList>& FiredConditions() const { return firedConditions_; }

    // The workers and tasks of the scenario, held-back ones included, that the resource plan may
    // name, as the load read them. A project read from a session file has none until first
    // asked; then they are its own tasks and workers and those of the scenario. While the
    // scenario database cannot be read (moved away, damaged) they are the project's own, and
    // the scenario's are read at the next ask.
    const ResourcePlanNames& PlanNames();

    // Has the reference library add the scenario's entry with this key (creating the library first).
    void LoadDeferredReference(const std::string& key);

    // --- Calendar ---
    // Working days run since the start.
    int16_t CalendarTime() const override { return calendarTime_; }
    // Moved by the weekly run and restored by the session reader.
    void SetCalendarTime(int16_t day) { calendarTime_ = day; }
    // The weekly run's day counter: 1 to 5 while a week's days run, 6 after, 0 on a new project.
    int32_t CalendarTimeDayOfWeek() const { return calendarTimeDayOfWeek_; }

    // --- Task network ---
    // Adds the task under its Id (duplicate key error when taken) and makes it the project's.
    void AddTask(std::shared_ptr<Task> task, const std::vector<Variant>& predecessorIds = {});
    void AddTaskDependency(const std::string& taskId, const std::string& predecessorId);
    TaskList GetPredecessorTasks(const std::string& taskId) const { return network_.GetPredecessorTasks(taskId); }
    TaskList GetSuccessorTasks(const std::string& taskId) const { return network_.GetSuccessorTasks(taskId); }
    const std::shared_ptr<Task>& GetFirstTask() const { return network_.GetFirstTask(); }
    const std::shared_ptr<Task>& GetLastTask() const { return network_.GetLastTask(); }
    const std::shared_ptr<Task>& Item(int32_t position) const { return network_.Item(position); }
    const std::shared_ptr<Task>& Item(const std::string& id) const { return network_.Item(id); }
    const std::shared_ptr<Task>& Item(const char* id) const { return network_.Item(std::string(id)); }
    const std::shared_ptr<Task>& Item(const Variant& index) const { return network_.Item(index); }
    int32_t Count() const { return network_.Count(); }
    auto begin() const { return network_.begin(); }
    auto end() const { return network_.end(); }
    // The predecessor and pending-predecessor lists, for the weekly run and the session record.
    TaskNetwork& Network() { return network_; }
    const TaskNetwork& Network() const override { return network_; }

    // Reads one Tasks row and its TaskSkills rows into a new task, adds it and its predecessors.
    std::shared_ptr<Task> LoadTask(const ScenarioRow& row, ScenarioDatabase& database);
    // Replaces the task's predecessors with those of the text ("3, 5,7"), moves its diagram cell
    // where row or column is not 0, recomputes the schedule, re-baselines this task and raises
    // ScopeChange. Predecessors already complete are released at once, as for a deferred task.
    // A predecessor that names no task, or that would close a cycle, raises invalid argument
    // before anything changes.
    void SetTaskDependency(const std::string& taskId, const std::string& predecessors, int16_t row, int16_t col);

    // --- Who works on which task (each answer reflects the tasks and calendar of the moment) ---
    // In progress and not delayed today; false for an empty Id or one that names no task.
    bool IsActiveTask(const std::string& taskId) const;
    // The same of the task at the position (0: none).
    bool IsActiveAt(int32_t position) const;
    // The Id of the first of the worker's three slots whose task is active; empty when none is.
    // Slot ids match task ids without regard to case, as the network keys them.
    std::string WorkingTask(const Worker& worker) const;
    // The position of that task; 0 for none.
    int32_t WorkingTaskPosition(const Worker& worker) const;
    // On the project, an hour left in the pass, and the task is the worker's working task.
    bool CanWorkTask(const Worker& worker, const Task& task) const;
    // The pool's workers on the project whose working task this is, in pool order, keyed by name.
    TaskTeam WorkersOnTask(const std::string& taskId) const;
    // Calls `visit` (pool position from 0, worker) for each of those workers of the task at the
    // position (0: none), in pool order, while it returns true: the team without building it.
    template <typename Visit>
    void VisitWorkersAt(int32_t position, Visit&& visit) const {
        if (!IsActiveAt(position) || !resources_) return;
        for (const int32_t holder : slotHolders_.At(*this, position)) {
            Worker& worker = slotHolders_.WorkerAt(holder);
            if (WorksAt(worker, position) && !visit(holder, worker)) return;
        }
    }
    // Whether any worker works the task: a part-time worker alone is one, whatever the head count.
    bool HasWorkersOnTask(const std::string& taskId) const;

    // --- Progress, critical path and baseline ---
    // The effort-weighted percent complete of all tasks, two decimals; 100 only when every
    // task is at 100 (99.9 otherwise).
    double PercentComplete() const;
    void CalcCritcalPath();
    // Every task's baseline from its current days.
    void SetBaseline();

    // --- Weekly result series and budgeted cost plan ---
    // The total approved budget (the budget tree's root); 0 with no budget tree.
    double PlannedBudget() const;
    // Cost as a percentage of the planned budget; 0 when nothing is budgeted.
    double PercentBudgetSpent() const;
    // Percent of budget spent over percent complete; 1.0 until some work is complete.
    double QPI() const;
    std::shared_ptr<DblObjectList> BudgetedCostPlan();
    std::shared_ptr<IntObjectList> ProjectFinishEstimates();
    std::shared_ptr<DblObjectList> QPIs();
    std::shared_ptr<DblObjectList> FinalCostEstimates();
    std::shared_ptr<DblObjectList> WeeklyCumulativeCosts();
    std::shared_ptr<DblObjectList> WeeklyEarnedValues();
    // Each appends one element: at the start of the run and at the end of every week.
    void RecordProjectFinishEstimate();
    void RecordQPI();
    void RecordFinalCostEstimate();
    void RecordTotalCost();
    void RecordEarnedValue();
    // Rebuilds the budgeted cost plan from the current schedule and budget.
    void InitBudgetedCostPlan();

    // --- Scenario loading ---
    // Fills this new project from the scenario: configuration, defect pools, budget tree,
    // skills, resource plan, tasks (then the starting state), courses, workers, conditions and
    // references, in that order. Raises no event. The first form opens the current scenario.
    void Load();
    void Load(ScenarioDatabase& database);
    // Adds the scenario's row of a task held back at load, with its predecessors, its successor
    // link and its budget leaf; releases predecessors already complete and raises ScopeChange.
    // False, with nothing changed, when the task is already in the project. An Id without a
    // row, or a row naming tasks the project lacks, raises an error and changes nothing.
    bool LoadDeferredTask(const std::string& taskId);
    bool LoadDeferredTask(ScenarioDatabase& database, const std::string& taskId);

    // --- Session record ---
    std::string ClassName() const override { return "Project"; }
    // Everything a run needs to go on: tasks with both predecessor lists, calendar, series,
    // cost, pool, conditions, histories, catalogues, plans and attitudes.
    void WriteProperties(Archive& archive) const override;
    // Reads into a new project that is already the current one (conditions take it as theirs).
    void ReadProperties(Archive& archive, float version) override;

    // --- Weekly run, status text and bookings ---
    // Runs one work week of five days and reports it through Status. Refuses (invalid
    // argument) while a week is already running, e.g. from a handler or a window that got a
    // turn while the run let the windows repaint. A week either runs to its end or fails with
    // one error (its number, its text followed by a line saying the week was not run) and
    // leaves this object, the current settings and the random source as they were before it;
    // the status lines already sent stay sent.
    void RunWeek();
    // Why the last RunWeek ended the project instead of running: its schedule would have passed
    // the last day a schedule holds. The week was undone, so its status lines are to be dropped
    // and this text kept in their place; empty when the last week ran.
    const std::string& StopReason() const { return stopReason_; }
    // True while RunWeek runs; windows make no edits then.
    bool IsRunning() const { return running_; }
    // Ends the simulation at a condition's order: raises Complete.
    void Conclude();
    // One line of status text; a pending section start puts a line break in front of it.
    void Status(const std::string& text);
    // Makes the next line, whatever its origin, start with a line break.
    void StatusSectionStart() { sectionStartPending_ = true; }
    // Adds `amount` to the approved budget of the entry of that kind and task id, rebuilds the
    // budgeted cost plan and raises ScopeChange; nothing when there is no such entry.
    void ModifyBudget(int32_t kind, const std::string& taskId, int32_t amount);
    // Books `amount` as spent on the entry of that kind and task id; Cost is the caller's. A
    // missing entry is reported once in the status text and the booking is dropped.
    void AddToBudgetSpent(int32_t kind, const std::string& taskId, int32_t amount);
    // The Reassign Worker dialog's OK: the empty entry empties the worker's first slot; the Id
    // (without regard to case) of a task that is not complete puts the task's own Id into it.
    // Anything else is refused with the "Invalid Task Assignment" message and false.
    bool ReassignWorker(Worker& worker, const std::string& taskId);

private:
    // Loading steps.
    void LoadConfiguration(ScenarioDatabase& database);
    // `rows` are table Tasks in Id order, their Ids found to differ.
    void LoadTasks(ScenarioDatabase& database, const std::vector<ScenarioRow>& rows);
    void LoadConditions(ScenarioDatabase& database);
    // The starting state once the tasks are loaded: schedule, baseline, budgeted cost plan,
    // the first task under way and the series' entries for day 0.
    void Start();

    friend class WeekSteps;  // lets the tests run the week's steps one by one

    // The session record with both rule lists, or without them (the week's start keeps them aside).
    enum class RuleLists { Written, KeptAside };
    void WriteRecord(Archive& archive, RuleLists rules) const;
    void ReadRecord(Archive& archive, RuleLists rules);
    // A session file opened: refuses, as damaged and naming the field, what no run of a loaded
    // scenario writes. Not asked of the week's start read back, which the program wrote itself.
    void RefuseWhatNoRunWrites(const Archive& archive) const;

    // What a week starts from, kept in memory so that a week that fails can be undone: the
    // session record of the project without its rules, the rule lists and what the week can
    // change of each rule, the session record of the current settings (rules change settings),
    // the random source and the status and booking state no record holds.
    struct WeekStart {
        ArchiveBytes project;
        // The lists hold the rules themselves, shared with the project: a rule's texts and
        // parsed forms, most of a scenario's size, never change while the project runs, and
        // reading them back would parse every rule again. A week moves rules from the one list
        // to the other (the copies keep the order) and changes only their states.
        ConditionList conditions;
        ConditionList firedConditions;
        std::vector<RuleWeekState> ruleStates;
        ArchiveBytes settings;
        uint32_t randomState = 0;
        bool sectionStartPending = false;
        std::set<std::pair<int32_t, std::string>> missingBudgetEntries;
        // What the session record leaves out: each worker's motivation and knowledge of the
        // day, in pool order, each held conference's rating, in the meeting history's order,
        // and each task's total and weekly hours, in network order, past the 32767 it saves.
        std::vector<double> workerDailyModels;
        std::vector<int32_t> conferenceRatings;
        std::vector<int32_t> taskHoursWorked;
    };
    WeekStart RecordWeekStart() const;
    // After a week that ran: the record's memory serves the next week's record, which then
    // touches no new memory.
    void KeepWeekStartMemory(WeekStart&& start);
    // Puts this same object (the one windows and events hold) back as it was at the week's
    // start, then raises ScopeChange and Change so that the windows redraw.
    void RestoreWeekStart(const WeekStart& start);
    void RecordUnsavedValues(WeekStart& start) const;
    void RestoreUnsavedValues(const WeekStart& start);

    // The weekly run's steps, in the order RunWeek takes them.
    void RunWeekSteps();
    void RequireScenario() const;
    void ReportStalledTasks();
    int16_t StartWorkerWeeks();
    void ChargeRecognition(int16_t headCount);
    void RunDays();
    // The weekly series' entries and the defect counts for the day reached.
    void RecordWeeklySeries();
    void MoveWorkersAtWeekEnd();
    void MoveOnStatusLadder(Worker& worker);
    void OpenNextWeek();
    // The chain that follows a task's completion in the hour loop.
    void UpdatePredecessors(const std::string& taskId);
    void UpdateAssignments(const Task& task);
    void CheckProjectComplete();
    // Puts every ready task in progress: after a completion, and at the start of each day for
    // tasks made ready with nothing completing (a task added or re-linked by a rule).
    void StartReadyTasks();
    // Lets the windows repaint (the platform's hook), never the learner's input.
    void YieldToWindows();

    // One pass of a working day: the regular pass, or with `overtime` the overtime pass after it.
    void RunDay(bool overtime);
    void WorkAndPayHours(bool overtime);
    void PrepareWorkerHours(bool overtime);
    void PrepareRegularHours(Worker& worker);
    double NonTaskHours(Worker& worker);
    void RunHours(bool overtime, double urgency);
    void RebuildCrews();
    void UpdateCrews(int32_t completedPosition);
    // Whether the worker is on the project and the task at the position is its working task.
    bool WorksAt(const Worker& worker, int32_t position) const;
    void WorkHour(Worker& worker, Task& task, TaskTeam& team, bool overtime, double urgency);
    void CompleteTask(Task& task);
    bool EndHour(bool overtime);
    void PayWorker(Worker& worker, int32_t amount);

    // Status reports.
    void StatusWeekHeader();
    void StatusVacations();
    void StatusTaskHours();
    void StatusWeeklyHours();
    void StatusWorkProgress();
    void StatusMeetings();
    void StatusAbsenteeism();
    void StatusConferences();
    void StatusStakeholderInteractions();

    // Conditions, training and labour bookings.
    void EvaluateConditions(int32_t basis);
    bool IsVisitScheduled(const Worker& worker, int32_t day);
    bool IsTrainingScheduled(Worker& worker, int32_t day, std::shared_ptr<TrainingClass>& course);
    // Takes out of the workers' scheduled training, saying so, every entry whose class number
    // the catalogue does not hold.
    void LeaveOutUnknownCourses();
    void TabulateTrainingCosts();
    void AddToLaborBudgetSpent(const Worker& worker, int32_t amount);
    // The budget entry of that kind and task id; null, reported once, when there is none.
    WBS_DataEntry* BookableEntry(int32_t kind, const std::string& taskId);
    // The entry labour on the task at the position (0: none, so contingency) is booked to.
    WBS_DataEntry* LaborEntryAt(int32_t position);

    EventSet events_;
    TaskNetwork network_;
    int16_t calendarTime_ = 0;
    int32_t calendarTimeDayOfWeek_ = 0;
    std::shared_ptr<IntObjectList> projectFinishEstimates_;
    std::shared_ptr<DblObjectList> qpis_;
    std::shared_ptr<DblObjectList> finalCostEstimates_;
    double cost_ = 0;
    std::shared_ptr<qm::Resources> resources_;
    std::shared_ptr<DblObjectList> weeklyCumulativeCosts_;
    std::shared_ptr<DblObjectList> budgetedCostPlan_;
    std::shared_ptr<DblObjectList> weeklyEarnedValues_;
    std::shared_ptr<ConditionList> conditions_;
    std::shared_ptr<ConditionList> firedConditions_;
    std::shared_ptr<qm::MeetingHistory> meetingHistory_;
    std::shared_ptr<qm::Training> training_;
    std::shared_ptr<qm::ResourcePlan> resourcePlan_;
    std::optional<ResourcePlanNames> planNames_;
    std::shared_ptr<WBS_Collector> wbs_;
    std::shared_ptr<RiskList> risksPlan_;
    std::shared_ptr<qm::EducationPlan> educationPlan_;
    double scopeChangeAwareness_ = 0.25;
    std::shared_ptr<qm::Defects> defects_;
    std::shared_ptr<qm::RecognitionHistory> recognitionHistory_;
    std::shared_ptr<qm::StakeholderHistory> stakeholderHistory_;
    std::shared_ptr<qm::StakeholderPlan> stakeholderPlan_;
    std::shared_ptr<qm::References> references_;
    std::shared_ptr<qm::Skills> skills_;
    std::shared_ptr<qm::Stakeholders> stakeholders_;
    bool sectionStartPending_ = false;
    bool running_ = false;
    std::string stopReason_;
    // The budget entries found missing (kind, task id), each reported once.
    std::set<std::pair<int32_t, std::string>> missingBudgetEntries_;
    // The budget entries by kind and task, used while a day's hours are worked and paid and kept
    // from day to day while the budget tree keeps its shape.
    std::optional<WBS_EntryIndex> bookingEntries_;
    bool bookingEntriesInUse_ = false;
    // The memory of the last week-start record and rule states, for the next ones.
    mutable ArchiveBytes spareWeekRecord_;
    mutable std::vector<RuleWeekState> spareRuleStates_;
    // While the index is in use: each task position's labour entry once found (position 0:
    // contingency), so an hour's pay needs no look-up by text.
    std::vector<std::optional<WBS_DataEntry*>> laborEntries_;
    // The hour loop's crews and team capabilities, kept within one pass.
    TaskCrews crews_;
    mutable SlotHolders slotHolders_;
    // The tasks put in progress since the crews were last worked out (their workers may move).
    std::vector<int32_t> tasksStarted_;
    TeamCapabilities teamCapabilities_;
};

}  // namespace qm
