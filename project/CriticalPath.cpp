#include "project/CriticalPath.h"

#include <algorithm>

#include "project/Task.h"
#include "project/TaskNetwork.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace qm {

CriticalPath::CriticalPath(const TaskNetwork& network, int16_t calendarTime)
    : network_(network), calendarTime_(calendarTime) {
    size_t count = static_cast<size_t>(network.Count());
    tasks_.reserve(count);
    for (const auto& task : network) tasks_.push_back(task.get());
    predecessors_.resize(count);
    missingPredecessor_.resize(count);
    successors_.resize(count);
    seen_.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        for (const std::string& id : network.PredecessorIdsAt(static_cast<int32_t>(i + 1))) {
            if (id.empty()) continue;
            int32_t position = network.PositionOf(id);
            if (position == 0) {
                if (missingPredecessor_[i].empty()) missingPredecessor_[i] = id;
                continue;
            }
            auto predecessor = static_cast<size_t>(position - 1);
            std::vector<size_t>& list = predecessors_[i];
            if (std::find(list.begin(), list.end(), predecessor) != list.end()) continue;
            list.push_back(predecessor);
            successors_[predecessor].push_back(i);  // i ascends, so successors stay in collection order
        }
    }
}

void CriticalPath::Compute() {
    ForwardPass();
    BackwardPass();
}

void CriticalPath::ForwardPass() {
    network_.GetFirstTask();  // an empty network fails here, as the walk from the first task would
    size_t count = tasks_.size();
    std::vector<char> reached(count, 0);
    std::vector<size_t> stack{0};
    reached[0] = 1;
    std::vector<int32_t> pending(count, 0);
    while (!stack.empty()) {
        size_t task = stack.back();
        stack.pop_back();
        for (size_t successor : successors_[task]) {
            ++pending[successor];
            if (!reached[successor]) {
                reached[successor] = 1;
                stack.push_back(successor);
            }
        }
    }
    // Every reached task except the first has a reached predecessor, so in a network without
    // cycles the first task is where the order starts.
    std::vector<size_t> order;
    if (pending[0] == 0) order.push_back(0);
    for (size_t next = 0; next < order.size(); ++next)
        for (size_t successor : successors_[order[next]])
            if (--pending[successor] == 0) order.push_back(successor);
    if (order.size() < static_cast<size_t>(std::count(reached.begin(), reached.end(), 1))) {
        size_t start = static_cast<size_t>(std::find_if(pending.begin(), pending.end(),
                                                        [](int32_t left) { return left > 0; }) - pending.begin());
        RaiseCycle(CycleAmong(pending, start));
    }
    for (size_t task : order) ScheduleEarly(task);
}

void CriticalPath::ScheduleEarly(size_t index) {
    Task& task = *tasks_[index];
    if (task.State() == Task::Waiting) {
        const std::vector<size_t>& predecessors = Predecessors(index);
        int16_t start = calendarTime_;
        if (!predecessors.empty()) {
            start = 0;
            for (size_t predecessor : predecessors)
                if (tasks_[predecessor]->EarlyFinishDay() > start) start = tasks_[predecessor]->EarlyFinishDay();
        }
        task.SetEarlyStartDay(start);
        task.SetEarlyFinishDay(AddInt16(task.EarlyStartDay(), task.Duration()));
    } else if (task.State() == Task::InProgress) {
        // Today plus the remaining share of the duration.
        double remaining = (100.0 - task.PercentComplete()) / 100.0 * task.Duration();
        double finish = remaining + task.EarlyStartDay() + SubInt16(calendarTime_, task.EarlyStartDay());
        task.SetEarlyFinishDay(ToInt16(finish));
    }
}

void CriticalPath::BackwardPass() {
    const auto& lastTask = network_.GetLastTask();
    auto last = static_cast<size_t>(std::find(tasks_.begin(), tasks_.end(), lastTask.get()) - tasks_.begin());
    lastTask->SetLateFinishDay(lastTask->EarlyFinishDay());
    lastTask->SetLateStartDay(SubInt16(lastTask->LateFinishDay(), lastTask->Duration()));
    lastTask->SetFloat(0);
    // Each direct predecessor of the last task is scheduled from it whatever its state, and its
    // incomplete ancestors after it; a later predecessor's walk overwrites an earlier one's.
    for (size_t root : Predecessors(last)) {
        std::vector<size_t> ancestors = IncompleteAncestors(root);
        ScheduleLate(root, lastTask->LateStartDay());
        for (size_t task : ancestors) {
            int16_t lateFinish = tasks_[successors_[task].front()]->LateStartDay();
            for (size_t successor : successors_[task])
                if (tasks_[successor]->LateStartDay() < lateFinish) lateFinish = tasks_[successor]->LateStartDay();
            ScheduleLate(task, lateFinish);
        }
    }
}

void CriticalPath::ScheduleLate(size_t index, int16_t lateFinishDay) {
    Task& task = *tasks_[index];
    task.SetLateFinishDay(lateFinishDay);
    task.SetLateStartDay(SubInt16(task.LateFinishDay(), task.Duration()));
    task.SetFloat(SubInt16(task.LateFinishDay(), task.EarlyFinishDay()));
}

const std::vector<size_t>& CriticalPath::Predecessors(size_t task) const {
    if (!missingPredecessor_[task].empty())
        TaskNetwork::RaiseMissingPredecessor(tasks_[task]->Id(), missingPredecessor_[task]);
    return predecessors_[task];
}

std::vector<size_t> CriticalPath::IncompleteAncestors(size_t root) {
    ++generation_;
    struct Frame {
        size_t task;
        size_t next;
    };
    std::vector<Frame> path{{root, 0}};
    std::vector<char> onPath(tasks_.size(), 0);
    onPath[root] = 1;
    seen_[root] = generation_;
    std::vector<size_t> finished;
    while (!path.empty()) {
        Frame& frame = path.back();
        const std::vector<size_t>& predecessors = Predecessors(frame.task);
        if (frame.next == predecessors.size()) {
            onPath[frame.task] = 0;
            finished.push_back(frame.task);
            path.pop_back();
            continue;
        }
        size_t predecessor = predecessors[frame.next++];
        if (tasks_[predecessor]->State() == Task::Complete) continue;
        if (onPath[predecessor]) {
            // The path runs from successors to predecessors; the cycle reads the other way.
            std::vector<size_t> cycle{predecessor};
            for (auto step = path.rbegin(); step->task != predecessor; ++step) cycle.push_back(step->task);
            cycle.push_back(predecessor);
            RaiseCycle(cycle);
        }
        if (seen_[predecessor] == generation_) continue;
        seen_[predecessor] = generation_;
        onPath[predecessor] = 1;
        path.push_back({predecessor, 0});
    }
    finished.pop_back();  // the root finishes last
    std::reverse(finished.begin(), finished.end());
    return finished;
}

std::vector<size_t> CriticalPath::CycleAmong(const std::vector<int32_t>& pending, size_t start) const {
    // Walk back through predecessors that are still waiting for one of their own: the walk
    // must come round to a task it has met.
    std::vector<size_t> walk{start};
    std::vector<char> met(tasks_.size(), 0);
    met[start] = 1;
    while (true) {
        size_t task = walk.back();
        size_t predecessor = *std::find_if(predecessors_[task].begin(), predecessors_[task].end(),
                                           [&](size_t candidate) { return pending[candidate] > 0; });
        if (met[predecessor]) {
            std::vector<size_t> cycle;
            for (auto step = walk.rbegin(); *step != predecessor; ++step) cycle.push_back(*step);
            cycle.insert(cycle.begin(), predecessor);
            cycle.push_back(predecessor);
            return cycle;
        }
        met[predecessor] = 1;
        walk.push_back(predecessor);
    }
}

void CriticalPath::RaiseCycle(const std::vector<size_t>& cycle) const {
    std::string text;
    for (size_t task : cycle) text += (text.empty() ? "" : " -> ") + tasks_[task]->Id();
    Raise(ErrorNumber::InvalidArgument, "Project.CalcCritcalPath",
          "The tasks " + text + " depend on each other in a cycle, so no schedule can be computed.");
}

}  // namespace qm
