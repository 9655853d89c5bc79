/*
 * Saves and loads a plan line's worker name, week and course number, in the same order each way.
 */
#include "planning/EducationPlanLineItem.h"

#include "runtime/Archive.h"

namespace qm {

void EducationPlanLineItem::WriteProperties(Archive& archive) const {
    archive.WriteProperty(resourceName_);
    archive.WriteProperty(weekNum_);
    archive.WriteProperty(courseNum_);
}

// Reading must follow the write order exactly.
void EducationPlanLineItem::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(resourceName_);
    archive.ReadProperty(weekNum_, "WeekNum");
    archive.ReadProperty(courseNum_);
}

}  // namespace qm
