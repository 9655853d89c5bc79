#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class Task;
class TaskNetwork;

// One critical-path computation over a network that is partly done: early days forward from
// the first task, then late days and float backward from the last task (the one with the
// greatest early finish). Complete tasks keep their days, a task in progress is projected
// from its percent complete, waiting tasks follow their predecessors.
//
// Each pass leaves every task it reaches with the values of its last visit along any path,
// as a walk of every path would; the network is indexed once and each task computed in
// dependency order instead. A dependency cycle on a path the passes follow raises an error
// naming its tasks before that pass writes anything.
class CriticalPath {
public:
    CriticalPath(const TaskNetwork& network, int16_t calendarTime);

    void Compute();

private:
    void ForwardPass();
    void BackwardPass();
    void ScheduleEarly(size_t task);
    void ScheduleLate(size_t task, int16_t lateFinishDay);
    // The task's predecessors as positions from 0, in list order; raises for an Id naming no task.
    const std::vector<size_t>& Predecessors(size_t task) const;
    // The incomplete tasks reached backward from `root` through incomplete predecessors, each
    // after every successor of it that is also reached; `root` itself is left out.
    std::vector<size_t> IncompleteAncestors(size_t root);
    std::vector<size_t> CycleAmong(const std::vector<int32_t>& pending, size_t start) const;
    [[noreturn]] void RaiseCycle(const std::vector<size_t>& cycle) const;

    const TaskNetwork& network_;
    int16_t calendarTime_;
    std::vector<Task*> tasks_;
    std::vector<std::vector<size_t>> predecessors_;
    std::vector<std::string> missingPredecessor_;
    std::vector<std::vector<size_t>> successors_;
    std::vector<uint32_t> seen_;
    uint32_t generation_ = 0;
};

}  // namespace qm
