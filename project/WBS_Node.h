#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// What the budget tree asks of every child, collector or entry alike. A collector's amounts
// are totals over its subtree; an entry's are its own.
class WBS_Node : public Persistent {
public:
    virtual const std::string& Descriptor() const = 0;
    virtual double Budget() const = 0;
    virtual double PlanBudget() const = 0;
    virtual double SpentBudget() const = 0;
    virtual void LockPlanBudget() = 0;
    // The rows the node takes in the budget grid: 1 for an entry, 1 plus the children's for a collector.
    virtual int16_t LineItemCount() const = 0;
};

}  // namespace qm
