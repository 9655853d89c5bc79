#include "workforce/TaskTeam.h"

#include "workforce/Worker.h"

namespace qm {

// Sums the members' availability into a fractional head count.
double TaskTeam::HeadCount() const {
    double total = 0;
    for (const auto& member : members_) total += member->Availability();
    return total;
}

}  // namespace qm
