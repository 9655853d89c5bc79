#pragma once

#include <memory>

namespace qm {

class Resources;
class Skills;

// What the resource plan reads of its project to cost and name its rows: the skill catalogue
// and the worker pool. The project implements it.
class ResourcePlanContext {
public:
    virtual ~ResourcePlanContext() = default;

    // None until the scenario's skills are loaded.
    virtual const std::shared_ptr<qm::Skills>& Skills() const = 0;
    // None until the scenario's workers are loaded.
    virtual const std::shared_ptr<qm::Resources>& Resources() const = 0;
};

}  // namespace qm
