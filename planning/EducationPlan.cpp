/*
 * Sums the catalogue cost of each plan line's course, accumulating the 32-bit total through
 * AddInt32.
 */
#include "planning/EducationPlan.h"

#include "runtime/Numeric.h"
#include "workforce/Training.h"

namespace qm {

int32_t EducationPlan::Cost(const Training& catalogue) const {
    int32_t cost = 0;
    for (const auto& line : *this) cost = AddInt32(cost, catalogue.Item(line->CourseNum())->Cost());
    return cost;
}

}  // namespace qm
