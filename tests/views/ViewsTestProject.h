#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Project.h"
#include "core/Task.h"
#include "tests/support/TaskWithEffort.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm::test {

// A project built in code for the diagrams: tasks in the order given, each with its
// predecessor ids, requiring 100 hours so that its percent complete can be set.
struct ViewsProject {
    ViewsProject() { project->SetResources(std::make_shared<Resources>()); }

    Task& Add(const std::string& id, std::vector<Variant> predecessors = {}) {
        auto task = TaskWithEffort(id, 100);
        task->SetName("Task " + id);
        project->AddTask(task, predecessors);
        return *task;
    }
    // Adds "1" and a chain 1 → 2 → ... → count.
    void Chain(int count) {
        Add("1");
        for (int i = 2; i <= count; ++i) Add(std::to_string(i), {std::to_string(i - 1)});
    }
    Worker& AddWorker(const std::string& name, int32_t status, std::initializer_list<std::string> tasks) {
        auto worker = std::make_shared<Worker>();
        worker->SetName(name);
        worker->SetStatus(status);
        int16_t slot = 1;
        for (const std::string& id : tasks) worker->SetTaskAssignment(slot++, id);
        project->Resources()->Add(worker);
        return *worker;
    }
    // Puts the task in progress at `percent` (of 100 hours).
    static void Progress(Task& task, double percent) {
        task.SetState(Task::InProgress);
        task.AccumulateEarnedValue(1, percent);
    }
    static void Complete(Task& task) {
        task.SetState(Task::InProgress);
        task.SetState(Task::Complete);
    }

    std::shared_ptr<Project> project = std::make_shared<Project>();
};

}  // namespace qm::test
