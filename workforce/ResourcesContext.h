#pragma once

#include <memory>

namespace qm {

class Skills;
class TaskNetwork;

// What the worker pool reads of its project while loading workers: the task network, to put
// the initial staff on the first task, and the skill catalogue each worker's skill copies. The
// project implements it.
class ResourcesContext {
public:
    virtual ~ResourcesContext() = default;

    virtual const TaskNetwork& Network() const = 0;
    // None until the scenario's skills are loaded.
    virtual const std::shared_ptr<qm::Skills>& Skills() const = 0;
};

}  // namespace qm
