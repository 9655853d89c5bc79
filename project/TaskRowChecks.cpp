#include "project/TaskRowChecks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "project/NetworkFaultTexts.h"
#include "project/ScenarioFields.h"
#include "project/Task.h"
#include "project/TaskAdjacency.h"
#include "project/TaskNetwork.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

const char* const kTasks = "Tasks";

// Task Ids as the task collection compares them: without regard to case.
std::set<std::string> TaskIdsOf(const std::vector<ScenarioRow>& tasks) {
    std::set<std::string> ids;
    for (const ScenarioRow& row : tasks) ids.insert(FoldCase(ScenarioFields(row, kTasks).Text("Id")));
    return ids;
}

}  // namespace

void CheckTaskIdsDiffer(const std::vector<ScenarioRow>& tasks) {
    std::map<std::string, int64_t> rowOfId;
    for (const ScenarioRow& row : tasks) {
        ScenarioFields fields(row, kTasks);
        const std::string id = fields.Text("Id");
        const auto [earlier, added] = rowOfId.emplace(FoldCase(id), row.Number());
        if (!added)
            fields.Refuse("Id", ErrorNumber::DuplicateKey,
                          "The Id " + id + " is already the Id of row " + std::to_string(earlier->second) +
                              "; each task needs an Id of its own.");
    }
}

void CheckTaskSkillsNameTasks(ScenarioDatabase& database, const std::vector<ScenarioRow>& tasks) {
    const std::set<std::string> ids = TaskIdsOf(tasks);
    for (const ScenarioRow& row : database.ReadTable("TaskSkills")) {
        ScenarioFields fields(row, "TaskSkills");
        const std::string id = fields.Text("TaskId");
        if (!ids.count(FoldCase(id)))
            fields.Refuse("TaskId", ErrorNumber::InvalidArgument,
                          "No row of table Tasks has the Id " + id + ", so no task requires this skill.");
    }
}

void CheckNetworkCompletes(const TaskNetwork& network, const std::vector<const ScenarioRow*>& rows) {
    const TaskAdjacency& adjacency = network.Adjacency();
    auto idAt = [&](uint32_t task) { return network.Item(static_cast<int32_t>(task + 1))->Id(); };
    for (uint32_t task = 0; task < adjacency.Count(); ++task)
        if (const std::string* missing = adjacency.MissingPredecessor(task))
            ScenarioFields(*rows[task], kTasks)
                .Refuse("Predecessors", ErrorNumber::InvalidArgument,
                        MissingPredecessorText(idAt(task), *missing));
    if (const std::vector<uint32_t>& cycle = adjacency.Cycle(); !cycle.empty())
        ScenarioFields(*rows[cycle.front()], kTasks)
            .Refuse("Predecessors", ErrorNumber::InvalidArgument, CycleText(network, cycle));

    // Early finish days as the schedule computes them at load, in 32 bits so that a sum past the
    // 16-bit days is seen rather than raised.
    constexpr int32_t kLastDay = std::numeric_limits<int16_t>::max();
    std::vector<int32_t> finish(adjacency.Count(), 0);
    for (uint32_t task : adjacency.DependencyOrder()) {
        int32_t start = 0;
        for (uint32_t predecessor : adjacency.Predecessors(task)) start = std::max(start, finish[predecessor]);
        finish[task] = start + network.Item(static_cast<int32_t>(task + 1))->Duration();
        if (finish[task] > kLastDay)
            ScenarioFields(*rows[task], kTasks)
                .Refuse("Duration", ErrorNumber::Overflow,
                        "Task " + idAt(task) + " would finish on day " + std::to_string(finish[task]) +
                            ": the durations along its path add up past day " + std::to_string(kLastDay) +
                            ", the last day a schedule holds.");
    }
}

}  // namespace qm
