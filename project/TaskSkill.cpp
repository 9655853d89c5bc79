/*
 * Caps a skill's earned value at its effort and archives the five fields; reading must follow the
 * order that writing uses, field for field.
 */
#include "project/TaskSkill.h"

#include "runtime/Archive.h"

namespace qm {

void TaskSkill::SetEarnedValue(double earnedValue) {
    // A value at or below the effort is kept as given, negatives included.
    earnedValue_ = earnedValue > effort_ ? effort_ : earnedValue;
}

void TaskSkill::WriteProperties(Archive& archive) const {
    archive.WriteProperty(taskId_);
    archive.WriteProperty(skillId_);
    archive.WriteProperty(effort_);
    archive.WriteProperty(earnedValue_);
    archive.WriteProperty(plannedStaffing_);
}

void TaskSkill::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(taskId_);
    archive.ReadProperty(skillId_);
    archive.ReadProperty(effort_);
    archive.ReadProperty(earnedValue_);
    archive.ReadProperty(plannedStaffing_);
}

}  // namespace qm
