/*
 * Tests when a task's delay has run out, and archives its start day, length and reason in one
 * order.
 */
#include "project/TaskDelay.h"

#include "runtime/Archive.h"
#include "runtime/Numeric.h"

namespace qm {

// Start 10, length 3: delayed through day 13, complete from day 14.
bool TaskDelay::IsComplete(int16_t day) const { return day > AddInt16(startDay_, duration_); }

void TaskDelay::WriteProperties(Archive& archive) const {
    archive.WriteProperty(startDay_);
    archive.WriteProperty(duration_);
    archive.WriteProperty(reason_);
}

void TaskDelay::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(startDay_);
    archive.ReadProperty(duration_);
    archive.ReadProperty(reason_);
}

}  // namespace qm
