#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm {

class Task;
class TaskAdjacency;
class TaskNetwork;

// One critical-path computation over a network that is partly done: early days forward from
// the first task, then late days and float backward from the last task (the one with the
// greatest early finish). Complete tasks keep their days, a task in progress is projected
// from its percent complete, waiting tasks follow their predecessors.
//
// Each pass leaves every task it reaches with the values of its last visit along any path,
// as a walk of every path would; the network's cached adjacency gives each task's neighbours
// and the order of the forward pass, so each task is computed once in dependency order. A
// dependency cycle on a path the passes follow raises an error naming its tasks: the forward
// pass raises before it writes anything, a backward walk before it writes anything of its own.
//
// The passes work on copies of the tasks' days in one array and write them back at the end,
// or when an error stops them, so the tasks hold what they would had each step written them.
class CriticalPath {
public:
    CriticalPath(const TaskNetwork& network, int16_t calendarTime);

    void Compute();

private:
    // One task's numbers as the passes read and write them.
    struct Days {
        int32_t state;
        int16_t duration;
        int16_t earlyStart;
        int16_t earlyFinish;
        int16_t lateFinish;
        int16_t lateStart;
        int16_t slack;
        bool operator==(const Days&) const = default;
    };
    struct Frame {
        uint32_t task;
        uint32_t next;
    };

    void CopyOut();
    void WriteBack() const;
    void ForwardPass();
    void BackwardPass();
    void ScheduleEarly(uint32_t task);
    // The finish day as a schedule day; past the last one raises ScheduleLimitReached.
    int16_t WithinSchedule(uint32_t task, double finish) const;
    // Schedules every task the walks from the last task's predecessors reach, each once, with the
    // days the last walk reaching it gives it, in one sweep against the dependency order; false,
    // with nothing left written, when the network has a cycle or an unknown predecessor or a day
    // could overflow on the way, where the walks must be taken one by one.
    bool ScheduleLateOnce(uint32_t last, std::span<const uint32_t> roots);
    // The walk from each predecessor in turn, each overwriting what an earlier one set.
    void ScheduleLatePerRoot(uint32_t last, std::span<const uint32_t> roots);
    void ScheduleLate(uint32_t task, int16_t lateFinishDay);
    int16_t EarliestSuccessorLateStart(uint32_t task) const;
    // The task's predecessors as positions from 0, in list order; raises for an Id naming no task.
    std::span<const uint32_t> Predecessors(uint32_t task) const;
    // The incomplete tasks reached backward from `root` through incomplete predecessors, each
    // after every successor of it that is also reached; `root` itself is left out.
    const std::vector<uint32_t>& IncompleteAncestors(uint32_t root);
    [[noreturn]] void RaiseCycle(const std::vector<uint32_t>& cycle) const;

    const TaskNetwork& network_;
    const TaskAdjacency& adjacency_;
    int16_t calendarTime_;
    std::vector<Task*> tasks_;
    std::vector<Days> days_;
    std::vector<Days> copied_;  // the days as the tasks held them
    // The backward walks' working state.
    std::vector<uint32_t> seen_;
    uint32_t generation_ = 0;
    std::vector<char> onPath_;
    std::vector<Frame> path_;
    std::vector<uint32_t> ancestors_;
};

}  // namespace qm
