#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qm {

class Resources;
class Task;
class TaskTeam;
class Worker;

// The capability each task's team works with during one pass of the hour loop. Motivation,
// knowledge, skills, training, conference effects and compatibilities are fixed for the day, so
// a team's figure changes only with its members or with the task's open requirements. A figure
// is worked out again, with the same operations in the same order, when the requirements that
// are open change; the owner forgets those of every team that may have changed.
class TeamCapabilities {
public:
    // The capability `worker` works `task` with as a member of `team` (WrkMdl_Capability), the
    // same team on the task since the last Clear;
    // skillId receives the requirement the worker's hour counts for.
    double Of(Worker& worker, Task& task, TaskTeam& team, Resources& resources, int16_t& skillId);
    // Forgets every figure: the teams may have changed.
    void Clear() { figures_.clear(); }
    // Forgets the task's figure: its team has changed.
    void Forget(const Task& task) { figures_.erase(&task); }

private:
    struct Figure {
        // Per requirement, whether its earned value has reached its effort; then whether only
        // open requirements count.
        std::vector<bool> closed;
        bool onlyOpen = true;
        double capability = 0;
        std::unordered_map<const Worker*, int16_t> skills;
        // Whether the task's requirements are still open and closed as when the figure was made.
        bool HoldsFor(const Task& task) const;
    };
    static Figure Requirements(const Task& task);

    std::unordered_map<const Task*, Figure> figures_;
};

}  // namespace qm
