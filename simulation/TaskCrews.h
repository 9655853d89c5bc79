#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "workforce/TaskTeam.h"

namespace qm {

class Project;
class SlotHolders;
class Worker;

// Who works on which task during one pass of the hour loop: each worker on the project under
// the task its slots make its working task, in pool order, by task position. Within a pass
// only a task's completion changes that: the task stops, the tasks it made ready start and its
// workers' slots change, so the hour loop updates the crews after each completion.
class TaskCrews {
public:
    // Works out every crew afresh.
    void Rebuild(const Project& project);
    // Works out the working task again for every worker whose slots or status changed and for
    // the holders of the tasks at `touched` (tasks that stopped or started), and rebuilds only
    // the crews that gained or lost a member, whose positions it returns; nullopt when the pool
    // or the tasks themselves changed and every crew was rebuilt.
    std::optional<std::vector<int32_t>> Update(const Project& project, SlotHolders& holders,
                                               const std::vector<int32_t>& touched);
    // The workers whose working task is at this position.
    const std::vector<std::shared_ptr<Worker>>& Members(int32_t position) const;
    // The same as the task's team (Project::WorkersOnTask).
    TaskTeam& Team(int32_t position);

private:
    // Each pool member with what its working task was worked out from and the position of that
    // task (0: none, or not on the project).
    struct Placement {
        const Worker* worker;
        uint64_t slotsVersion;
        bool onProject;
        int32_t position;
    };
    static Placement Place(const Project& project, const Worker& worker);
    // Makes the crew at the position again from its slot holders placed there, in pool order.
    void Fill(const Project& project, SlotHolders& holders, int32_t position);

    uint64_t poolStamp_ = 0;
    uint64_t tasksStamp_ = 0;
    std::vector<Placement> placements_;
    std::vector<std::vector<std::shared_ptr<Worker>>> members_;
    std::vector<std::optional<TaskTeam>> teams_;
};

}  // namespace qm
