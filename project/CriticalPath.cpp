#include "project/CriticalPath.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "project/NetworkFaultTexts.h"
#include "project/ScheduleLimit.h"
#include "project/Task.h"
#include "project/TaskAdjacency.h"
#include "project/TaskNetwork.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace qm {

CriticalPath::CriticalPath(const TaskNetwork& network, int16_t calendarTime)
    : network_(network), adjacency_(network.Adjacency()), calendarTime_(calendarTime) {}

void CriticalPath::Compute() {
    network_.GetFirstTask();  // an empty network fails here, as the walk from the first task would
    CopyOut();
    try {
        ForwardPass();
        BackwardPass();
    } catch (...) {
        WriteBack();  // the days set before the fault stay set
        throw;
    }
    WriteBack();
}

void CriticalPath::CopyOut() {
    const auto count = static_cast<size_t>(network_.Count());
    tasks_.reserve(count);
    for (const auto& task : network_) tasks_.push_back(task.get());
    days_.resize(count);
    // The tasks lie apart in memory: asking for a few ahead keeps their reads overlapping.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(tasks_[i + kAhead]);
        const Task& task = *tasks_[i];
        days_[i] = {task.State(), task.Duration(), task.EarlyStartDay(), task.EarlyFinishDay(),
                    task.LateFinishDay(), task.LateStartDay(), task.Float()};
    }
    copied_ = days_;
}

void CriticalPath::WriteBack() const {
    // Only the tasks whose days changed are touched: most keep theirs from one computation to the next.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        const Days& days = days_[i];
        if (days == copied_[i]) continue;
        Task& task = *tasks_[i];
        task.SetEarlyStartDay(days.earlyStart);
        task.SetEarlyFinishDay(days.earlyFinish);
        task.SetLateFinishDay(days.lateFinish);
        task.SetLateStartDay(days.lateStart);
        task.SetFloat(days.slack);
    }
}

void CriticalPath::ForwardPass() {
    if (!adjacency_.ForwardCycle().empty()) RaiseCycle(adjacency_.ForwardCycle());
    for (uint32_t task : adjacency_.ForwardOrder()) ScheduleEarly(task);
}

void CriticalPath::ScheduleEarly(uint32_t index) {
    Days& task = days_[index];
    if (task.state == Task::Waiting) {
        const std::span<const uint32_t> predecessors = Predecessors(index);
        int16_t start = calendarTime_;
        if (!predecessors.empty()) {
            start = 0;
            for (uint32_t predecessor : predecessors)
                if (days_[predecessor].earlyFinish > start) start = days_[predecessor].earlyFinish;
        }
        task.earlyStart = start;
        task.earlyFinish = WithinSchedule(index, int64_t{task.earlyStart} + task.duration);
    } else if (task.state == Task::InProgress) {
        // Today plus the remaining share of the duration.
        double remaining = (100.0 - tasks_[index]->PercentComplete()) / 100.0 * task.duration;
        double finish = remaining + task.earlyStart + SubInt16(calendarTime_, task.earlyStart);
        task.earlyFinish = WithinSchedule(index, RoundHalfEven(finish));
    }
}

int16_t CriticalPath::WithinSchedule(uint32_t index, double finish) const {
    if (finish > kLastScheduleDay) throw ScheduleLimitReached(tasks_[index]->Id(), finish);
    return ToInt16(finish);
}

void CriticalPath::BackwardPass() {
    // The task with the greatest early finish; the earliest of equal ones.
    uint32_t last = 0;
    for (uint32_t i = 1; i < days_.size(); ++i)
        if (days_[i].earlyFinish > days_[last].earlyFinish) last = i;
    Days& lastTask = days_[last];
    lastTask.lateFinish = lastTask.earlyFinish;
    lastTask.lateStart = SubInt16(lastTask.lateFinish, lastTask.duration);
    lastTask.slack = 0;
    const std::span<const uint32_t> roots = Predecessors(last);
    if (!ScheduleLateOnce(last, roots)) ScheduleLatePerRoot(last, roots);
}

bool CriticalPath::ScheduleLateOnce(uint32_t last, std::span<const uint32_t> roots) {
    // Without a cycle anywhere no walk comes back to the last task, whose late start so stays
    // as the walks begin. Where several walks reach a task, the last of them sets its days, from
    // successors that by then hold their final days: an incomplete task is reached by every walk
    // that reaches one of its successors, so none of these is reached by a later walk. Each task
    // is therefore scheduled once, successors first, from the last walk reaching it.
    const std::vector<uint32_t>& order = adjacency_.DependencyOrder();
    if (order.empty() || !adjacency_.AllPredecessorsResolved()) return false;
    // The last walk that reaches each task, counting from 1; 0 for none.
    std::vector<uint32_t> lastWalk(days_.size(), 0);
    for (size_t k = 0; k < roots.size(); ++k) lastWalk[roots[k]] = static_cast<uint32_t>(k + 1);
    // Every late day the walks would compute, those a later walk overwrites too, is a late start
    // held before the pass less the durations along a path of reached tasks, and a float is one
    // of those less an early finish: while these stay within 16 bits no subtraction overflows.
    constexpr int32_t kPathCap = 1 << 20;
    std::vector<int32_t> longestPath(days_.size(), 0);
    int32_t longest = 0;
    int16_t lowestDay = 0;
    int16_t highestDay = 0;
    const int16_t lastLateStart = days_[last].lateStart;
    for (auto position = order.rbegin(); position != order.rend(); ++position) {
        const uint32_t index = *position;
        Days& task = days_[index];
        lowestDay = std::min({lowestDay, task.lateStart, task.earlyFinish});
        highestDay = std::max({highestDay, task.lateStart, task.earlyFinish});
        uint32_t reachedBy = 0;
        int32_t pathAfter = 0;
        if (task.state != Task::Complete) {
            for (uint32_t successor : adjacency_.Successors(index)) {
                if (lastWalk[successor] == 0) continue;
                reachedBy = std::max(reachedBy, lastWalk[successor]);
                pathAfter = std::max(pathAfter, longestPath[successor]);
            }
        }
        const uint32_t ownWalk = lastWalk[index];
        if (ownWalk == 0 && reachedBy == 0) continue;
        lastWalk[index] = std::max(ownWalk, reachedBy);
        longestPath[index] = std::min(kPathCap, std::abs(int32_t{task.duration}) + pathAfter);
        longest = std::max(longest, longestPath[index]);
        const int32_t lateFinish = ownWalk > reachedBy ? lastLateStart : EarliestSuccessorLateStart(index);
        task.lateFinish = static_cast<int16_t>(lateFinish);
        task.lateStart = static_cast<int16_t>(lateFinish - task.duration);
        task.slack = static_cast<int16_t>(lateFinish - task.earlyFinish);
    }
    const int32_t largestDay = std::max(-int32_t{lowestDay}, int32_t{highestDay});
    if (2 * largestDay + longest <= INT16_MAX) return true;
    // Some day may have overflowed: the walks, taken one by one, raise where they would.
    for (size_t i = 0; i < days_.size(); ++i) {
        if (lastWalk[i] == 0) continue;
        days_[i].lateFinish = copied_[i].lateFinish;
        days_[i].lateStart = copied_[i].lateStart;
        days_[i].slack = copied_[i].slack;
    }
    return false;
}

void CriticalPath::ScheduleLatePerRoot(uint32_t last, std::span<const uint32_t> roots) {
    seen_.assign(days_.size(), 0);
    onPath_.assign(days_.size(), 0);
    for (uint32_t root : roots) {
        const std::vector<uint32_t>& ancestors = IncompleteAncestors(root);
        ScheduleLate(root, days_[last].lateStart);
        for (uint32_t task : ancestors) ScheduleLate(task, EarliestSuccessorLateStart(task));
    }
}

int16_t CriticalPath::EarliestSuccessorLateStart(uint32_t task) const {
    const std::span<const uint32_t> successors = adjacency_.Successors(task);
    int16_t lateStart = days_[successors.front()].lateStart;
    for (uint32_t successor : successors)
        if (days_[successor].lateStart < lateStart) lateStart = days_[successor].lateStart;
    return lateStart;
}

void CriticalPath::ScheduleLate(uint32_t index, int16_t lateFinishDay) {
    Days& task = days_[index];
    task.lateFinish = lateFinishDay;
    task.lateStart = SubInt16(task.lateFinish, task.duration);
    task.slack = SubInt16(task.lateFinish, task.earlyFinish);
}

std::span<const uint32_t> CriticalPath::Predecessors(uint32_t task) const {
    if (const std::string* missing = adjacency_.MissingPredecessor(task))
        TaskNetwork::RaiseMissingPredecessor(tasks_[task]->Id(), *missing);
    return adjacency_.Predecessors(task);
}

const std::vector<uint32_t>& CriticalPath::IncompleteAncestors(uint32_t root) {
    ++generation_;
    path_.assign(1, {root, 0});
    onPath_[root] = 1;
    seen_[root] = generation_;
    ancestors_.clear();
    while (!path_.empty()) {
        Frame& frame = path_.back();
        const std::span<const uint32_t> predecessors = Predecessors(frame.task);
        if (frame.next == predecessors.size()) {
            onPath_[frame.task] = 0;
            ancestors_.push_back(frame.task);
            path_.pop_back();
            continue;
        }
        const uint32_t predecessor = predecessors[frame.next++];
        if (days_[predecessor].state == Task::Complete) continue;
        if (onPath_[predecessor]) {
            // The path runs from successors to predecessors; the cycle reads the other way.
            std::vector<uint32_t> cycle{predecessor};
            for (auto step = path_.rbegin(); step->task != predecessor; ++step) cycle.push_back(step->task);
            cycle.push_back(predecessor);
            RaiseCycle(cycle);
        }
        if (seen_[predecessor] == generation_) continue;
        seen_[predecessor] = generation_;
        onPath_[predecessor] = 1;
        path_.push_back({predecessor, 0});
    }
    ancestors_.pop_back();  // the root finishes last
    std::reverse(ancestors_.begin(), ancestors_.end());
    return ancestors_;
}

void CriticalPath::RaiseCycle(const std::vector<uint32_t>& cycle) const {
    Raise(ErrorNumber::InvalidArgument, "Project.CalcCritcalPath", CycleText(network_, cycle));
}

}  // namespace qm
