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
// the hour loop rebuilds the crews after each completion.
class TaskCrews {
public:
    void Rebuild(const Project& project);
    // The workers whose working task is at this position.
    const std::vector<std::shared_ptr<Worker>>& Members(int32_t position) const;
    // The same as the task's team (Project::WorkersOnTask).
    TaskTeam& Team(int32_t position);

private:
    std::vector<std::vector<std::shared_ptr<Worker>>> members_;
    std::vector<std::optional<TaskTeam>> teams_;
};

}  // namespace qm
