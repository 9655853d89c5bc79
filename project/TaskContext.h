#pragma once

#include <cstdint>
#include <memory>

namespace qm {

class Defects;

// What a task reads of the project that holds it: the calendar day and the defect pools. The
// project implements it, so a task needs nothing above the task network.
class TaskContext {
public:
    virtual ~TaskContext() = default;

    virtual int16_t CalendarTime() const = 0;
    // None until the scenario's defect pools are loaded.
    virtual const std::shared_ptr<qm::Defects>& Defects() const = 0;
};

}  // namespace qm
