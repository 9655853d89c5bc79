#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "planning/ResourcePlan.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"
#include "tests/simrun/SimRun.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/Resources.h"

namespace qm {
namespace {

// The resource plan the demo course ships is the one a learner starts from and learns from:
// it must read as a good manager's plan and price the tasks near what the sponsor approved.

const std::string& DemoDatabase() {
    static const std::string demo = test::BuildScenario("demo-plan.db", {"data/scenarios/demo.sql"});
    return demo;
}

// Each labour leaf of the budget tree against its plan budget, as the Budget tab prices them.
void ExpectPlannedNearApproved(Project& project, const std::string& when) {
    constexpr double Margin = 0.2;
    CalculateProjectPlanBudget(project);
    project.WBS()->ForEachDataEntry([&](WBS_DataEntry& leaf) {
        if (leaf.Kind() != WBS_DataEntry::Labor) return;
        EXPECT_GE(leaf.PlanBudget(), leaf.Budget() * (1 - Margin)) << when << ": task " << leaf.TaskId();
        EXPECT_LE(leaf.PlanBudget(), leaf.Budget() * (1 + Margin)) << when << ": task " << leaf.TaskId();
    });
}

TEST(DemoCoursePlan, EveryTaskIsPlannedNearItsApprovedBudget) {
    simrun::SimRunOptions options;
    options.database = DemoDatabase();
    simrun::SimRun run(options);
    run.Start();
    Project& project = run.CurrentProject();
    ExpectPlannedNearApproved(project, "as loaded");

    // The held-back tasks, and the workers the plan names for them, as the rules add them.
    SqliteScenarioDatabase database(DemoDatabase());
    for (const auto& row : database.ReadTable("Workers"))
        if (row["DeferLoad"].ToBool()) project.Resources()->LoadDeferredResource(database, project, row["Name"].ToString());
    int32_t heldBackTasks = 0;
    for (const auto& row : database.ReadTable("Tasks"))
        if (row["DeferLoad"].ToBool()) heldBackTasks += project.LoadDeferredTask(database, row["Id"].ToString());
    EXPECT_EQ(heldBackTasks, 4);
    ExpectPlannedNearApproved(project, "with every held-back row added");
}

// Whether task `later` waits for task `earlier`, directly or through other tasks, by the
// scenario's predecessor lists and the successors the held-back tasks name.
class TaskOrder {
public:
    explicit TaskOrder(SqliteScenarioDatabase& database) {
        for (const auto& row : database.ReadTable("Tasks")) {
            const std::string id = row["Id"].ToString();
            if (!row.IsNull("Predecessors"))
                for (const auto& predecessor : Ids(row["Predecessors"].ToString())) waitsFor_[id].insert(predecessor);
            if (!row.IsNull("Successors"))
                for (const auto& successor : Ids(row["Successors"].ToString())) waitsFor_[successor].insert(id);
        }
    }

    bool WaitsFor(const std::string& later, const std::string& earlier) const {
        const auto direct = waitsFor_.find(later);
        if (direct == waitsFor_.end()) return false;
        for (const auto& predecessor : direct->second)
            if (predecessor == earlier || WaitsFor(predecessor, earlier)) return true;
        return false;
    }

private:
    static std::vector<std::string> Ids(const std::string& text) {
        std::vector<std::string> ids(1);
        for (char c : text) {
            if (c == ',') ids.emplace_back();
            else if (c != ' ') ids.back() += c;
        }
        return ids;
    }

    std::map<std::string, std::set<std::string>> waitsFor_;
};

// A row's weeks in order: each task's weeks run together and come after those of the tasks it
// waits for (the plan never goes back to a task once it has moved on), every task needs the
// row's skill, a Hire stands two weeks before the row's next task (a requested worker arrives
// two weeks later), and after the last task comes a Release.
TEST(DemoCoursePlan, RowsHireBeforeTheirTasksWorkThemInOrderAndRelease) {
    SqliteScenarioDatabase database(DemoDatabase());
    const TaskOrder order(database);
    std::map<std::string, std::set<int32_t>> skillsOfTask;
    for (const auto& row : database.ReadTable("TaskSkills"))
        skillsOfTask[row["TaskId"].ToString()].insert(row["SkillId"].ToInt32());
    std::map<int32_t, int32_t> skillOfLine;
    for (const auto& row : database.ReadTable("ResourcePlan")) skillOfLine[row["LineId"].ToInt32()] = row["SkillId"].ToInt32();

    std::map<int32_t, std::map<int32_t, std::pair<int32_t, std::string>>> weeksOfLine;  // line: week: action, task
    for (const auto& row : database.ReadTable("ResourceActions"))
        weeksOfLine[row["LineId"].ToInt32()][row["WeekNum"].ToInt32()] = {
            row["Action"].ToInt32(), row.IsNull("Task") ? std::string() : row["Task"].ToString()};

    constexpr int32_t Hire = 1, Release = 2, WorkOnTask = 3;
    for (const auto& [line, weeks] : weeksOfLine) {
        SCOPED_TRACE("plan line " + std::to_string(line));
        std::set<std::string> leftBehind;
        std::string current;
        int32_t lastTaskWeek = 0, lastReleaseWeek = 0;
        for (const auto& [week, action] : weeks) {
            const auto& [code, task] = action;
            if (code == Hire) {
                const auto next = weeks.find(week + 2);
                EXPECT_TRUE(next != weeks.end() && next->second.first == WorkOnTask) << "hire in week " << week;
                EXPECT_TRUE(weeks.find(week + 1) == weeks.end()) << "week " << week + 1 << " of the arrival";
            } else if (code == WorkOnTask) {
                EXPECT_TRUE(skillsOfTask[task].contains(skillOfLine[line])) << "task " << task << " in week " << week;
                if (task != current) {
                    EXPECT_FALSE(leftBehind.contains(task)) << "back to task " << task << " in week " << week;
                    for (const auto& earlier : leftBehind)
                        EXPECT_FALSE(order.WaitsFor(earlier, task)) << "task " << earlier << " waits for " << task;
                    if (!current.empty()) leftBehind.insert(current);
                    current = task;
                }
                lastTaskWeek = week;
            } else if (code == Release) {
                lastReleaseWeek = week;
            }
        }
        EXPECT_GT(lastReleaseWeek, lastTaskWeek);
    }
}

}  // namespace
}  // namespace qm
