#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "workforce/TaskTeam.h"

namespace qm {

class Project;
class Worker;

// Who works on which task during one pass of the hour loop: each worker on the project under
// the task its slots make its working task, in pool order, by task position. Within a pass
// only a task's completion changes that (slots, statuses and delays are fixed until then), so
// the hour loop updates the crews after each completion.
class TaskCrews {
public:
    // Works out every crew afresh.
    void Rebuild(const Project& project);
    // Works out each worker's task again and rebuilds only the crews that gained or lost a
    // member, whose positions it returns; nullopt when the pool or the tasks themselves changed
    // and every crew was rebuilt.
    std::optional<std::vector<int32_t>> Update(const Project& project);
    // The workers whose working task is at this position.
    const std::vector<std::shared_ptr<Worker>>& Members(int32_t position) const;
    // The same as the task's team (Project::WorkersOnTask).
    TaskTeam& Team(int32_t position);

private:
    // Each pool member on the project with the position of its working task (0: none).
    struct Placement {
        const Worker* worker;
        int32_t position;
    };
    static void Place(const Project& project, std::vector<Placement>& placements);
    // Fills the crews at the flagged positions from the placements, in pool order.
    void Fill(const Project& project, const std::vector<bool>& refill);

    std::vector<Placement> placements_;
    std::vector<Placement> spare_;
    std::vector<std::vector<std::shared_ptr<Worker>>> members_;
    std::vector<std::optional<TaskTeam>> teams_;
};

}  // namespace qm
