#include "project/TaskRowChecks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "project/NetworkFaultTexts.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "project/ScheduleLimit.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/TaskAdjacency.h"
#include "project/TaskNetwork.h"
#include "project/TaskReader.h"
#include "project/WBS_DataEntry.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

const char* const kTasks = "Tasks";

// Task Ids as written. A task's rows in other tables are found by its Id as written, letter case
// included: the database compares the TaskId with it, and so does the budget's search.
std::set<std::string> TaskIdsOf(const std::vector<ScenarioRow>& tasks) {
    std::set<std::string> ids;
    for (const ScenarioRow& row : tasks) ids.insert(ScenarioFields(row, kTasks).Text("Id"));
    return ids;
}

// Refuses a row of `table` whose TaskId names no task, among the rows that `belongsToATask` says
// must belong to one. A TaskId that differs from a task's Id in letter case only would find
// none of its rows: the refusal says which task it resembles.
template <typename BelongsToATask>
void CheckRowsNameTasks(const std::vector<ScenarioRow>& rows, const char* table, const std::set<std::string>& ids,
                        BelongsToATask belongsToATask, const std::string& consequence) {
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, table);
        if (!belongsToATask(fields)) continue;
        const std::string id = fields.Text("TaskId");
        if (ids.count(id)) continue;
        std::string refusal = "No row of table Tasks has the Id " + id + ", so " + consequence;
        const auto sameButCase =
            std::find_if(ids.begin(), ids.end(), [&](const std::string& other) { return EqualsNoCase(other, id); });
        if (sameButCase != ids.end())
            refusal += " Task " + *sameButCase +
                       " differs from it in letter case only: a row names its task as table Tasks writes the Id.";
        fields.Refuse("TaskId", ErrorNumber::InvalidArgument, refusal);
    }
}

// The field of a row in a cycle that closes it: a held-back task's successor when that is the
// next task of the cycle, its predecessors otherwise.
const char* CycleField(const TaskNetwork& network, const std::vector<uint32_t>& cycle, size_t at,
                       const ScenarioRow& row) {
    const std::string successor = ScenarioFields(row, kTasks).TextOrEmpty("Successors");
    const std::string& next = network.Item(static_cast<int32_t>(cycle[at + 1] + 1))->Id();
    return !successor.empty() && EqualsNoCase(successor, next) ? "Successors" : "Predecessors";
}

}  // namespace

void CheckTaskSkillRows(ScenarioDatabase& database, const std::vector<ScenarioRow>& tasks, const Skills& skills) {
    const std::vector<ScenarioRow> rows = database.ReadTable("TaskSkills");
    CheckRowsNameTasks(
        rows, "TaskSkills", TaskIdsOf(tasks), [](const ScenarioFields&) { return true; }, "no task requires this skill.");
    for (const ScenarioRow& row : rows) skills.SkillIdOf(ScenarioFields(row, "TaskSkills"), "SkillId");
    // A second row would add the skill's effort twice, and the task could never be completed.
    CheckKeysDiffer(rows, "TaskSkills", {"TaskId", {"SkillId", KeyRead::Int16}}, "a task requires each skill once.");
}

void CheckBudgetRowsNameTasks(ScenarioDatabase& database, const std::vector<ScenarioRow>& tasks) {
    // Only a labour entry that names a task belongs to one; the other kinds are found with an
    // empty TaskId, Null or empty text alike.
    const auto namesItsTask = [](const ScenarioFields& fields) {
        return fields.Int32("Kind") == WBS_DataEntry::Labor && !fields.TextOrEmpty("TaskId").empty();
    };
    CheckRowsNameTasks(database.ReadTable("WBS_DE"), "WBS_DE", TaskIdsOf(tasks), namesItsTask,
                       "the budget belongs to no task.");
}

void CheckNetworkCompletes(const TaskNetwork& network, const std::vector<const ScenarioRow*>& rows) {
    const TaskAdjacency& adjacency = network.Adjacency();
    auto idAt = [&](uint32_t task) { return network.Item(static_cast<int32_t>(task + 1))->Id(); };
    for (uint32_t task = 0; task < adjacency.Count(); ++task)
        if (const std::string* missing = adjacency.MissingPredecessor(task))
            ScenarioFields(*rows[task], kTasks)
                .Refuse("Predecessors", ErrorNumber::InvalidArgument,
                        MissingPredecessorText(idAt(task), *missing));
    if (const std::vector<uint32_t>& cycle = adjacency.Cycle(); !cycle.empty()) {
        // Named at a held-back task of the cycle, the one whose addition would close it, when
        // there is one.
        size_t at = 0;
        for (size_t k = 0; k + 1 < cycle.size(); ++k)
            if (!ScenarioFields(*rows[cycle[k]], kTasks).IsFalse("DeferLoad")) {
                at = k;
                break;
            }
        const ScenarioRow& row = *rows[cycle[at]];
        ScenarioFields(row, kTasks)
            .Refuse(CycleField(network, cycle, at, row), ErrorNumber::InvalidArgument, CycleText(network, cycle));
    }

    // Early finish days as the schedule computes them at load, in 32 bits so that a sum past the
    // 16-bit days is seen rather than raised.
    std::vector<int32_t> finish(adjacency.Count(), 0);
    for (uint32_t task : adjacency.DependencyOrder()) {
        int32_t start = 0;
        for (uint32_t predecessor : adjacency.Predecessors(task)) start = std::max(start, finish[predecessor]);
        finish[task] = start + network.Item(static_cast<int32_t>(task + 1))->Duration();
        if (finish[task] > kLastScheduleDay)
            ScenarioFields(*rows[task], kTasks)
                .Refuse("Duration", ErrorNumber::Overflow,
                        "Task " + idAt(task) + " would finish on day " + std::to_string(finish[task]) +
                            ": the durations along its path add up past day " + std::to_string(kLastScheduleDay) +
                            ", the last day a schedule holds.");
    }
}

void CheckEveryTaskCanJoin(const std::vector<ScenarioRow>& tasks) {
    TaskNetwork all;
    std::vector<const ScenarioRow*> rows;
    for (const ScenarioRow& row : tasks) {
        ScenarioFields fields(row, kTasks);
        auto task = std::make_shared<Task>();
        task->SetId(fields.Text("Id"));
        task->SetDuration(fields.NonNegativeInt16("Duration"));
        all.AddTask(std::move(task), {});
        rows.push_back(&row);
    }
    for (const ScenarioRow& row : tasks) {
        ScenarioFields fields(row, kTasks);
        const std::string id = fields.Text("Id");
        if (!fields.IsNull("Predecessors"))
            for (const std::string& predecessor : ParsePredecessorIds(fields.Text("Predecessors")))
                all.AddTaskDependency(id, predecessor);
        if (fields.IsFalse("DeferLoad")) continue;
        // Only adding a held-back task reads its successor, which then waits for it too.
        const std::string successor = fields.TextOrEmpty("Successors");
        if (successor.empty()) continue;
        if (all.PositionOf(successor) == 0)
            fields.Refuse("Successors", ErrorNumber::InvalidArgument,
                          "Task " + id + " names the successor " + successor +
                              ", which is not a task of the scenario.");
        all.AddTaskDependency(successor, id);
    }
    CheckNetworkCompletes(all, rows);
}

}  // namespace qm
