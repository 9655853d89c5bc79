/*
 * Checks that TaskCrews::Update picks up a worker's status change even when the worker's task
 * assignment slots stay the same. For each direction, it builds a one-task project with one worker
 * on task 1, rebuilds the crews and reads task 1's team, then changes only the status and runs
 * Update with an empty SlotHolders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "project/Task.h"
#include "simulation/Project.h"
#include "simulation/SlotHolders.h"
#include "simulation/TaskCrews.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// A worker who joins or leaves the project keeps its slots: the crews follow the status alone.
TEST(TaskCrews, UpdateFollowsAStatusChangeThatLeavesTheSlotsAsTheyWere) {
    struct Case {
        const char* name;
        int32_t before;
        int32_t after;
        size_t members;
    };
    for (const Case& c : {Case{"leaves the project", Worker::OnProject, Worker::InPool, 0},
                          Case{"joins the project", Worker::InPool, Worker::OnProject, 1}}) {
        Project project;
        auto task = std::make_shared<Task>();
        task->SetId("1");
        project.AddTask(task);
        task->SetState(Task::InProgress);
        auto worker = std::make_shared<Worker>();
        worker->SetName("Al");
        // The slot stays pointed at task 1 in both cases; only the status below differs.
        worker->SetTaskAssignment(1, "1");
        worker->SetStatus(c.before);
        auto pool = std::make_shared<Resources>();
        pool->Add(worker);
        project.SetResources(pool);
        TaskCrews crews;
        SlotHolders holders;
        crews.Rebuild(project);
        // The team is read once before the change, so the later check covers a team that existed
        // before Update ran.
        crews.Team(1);

        worker->SetStatus(c.after);
        const auto changed = crews.Update(project, holders, {});

        // The returned optional must hold exactly task 1's id.
        ASSERT_TRUE(changed.has_value()) << c.name;
        EXPECT_EQ(*changed, std::vector<int32_t>{1}) << c.name;
        EXPECT_EQ(crews.Members(1).size(), c.members) << c.name;
        // After the update, the crew's team count matches the project's own count of workers on
        // task 1.
        EXPECT_EQ(crews.Team(1).Count(), project.WorkersOnTask("1").Count()) << c.name;
    }
}

}  // namespace
}  // namespace qm
