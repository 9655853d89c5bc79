/*
 * Holds the plan-budget guard and the archive record of a budget entry. Fields are written and
 * read in one fixed order with the lock flag last, so a reader stays aligned with the record of
 * either version.
 */
#include "project/WBS_DataEntry.h"

#include "runtime/Archive.h"

namespace qm {

void WBS_DataEntry::SetPlanBudget(double planBudget) {
    if (!locked_) planBudget_ = planBudget;
}

void WBS_DataEntry::WriteProperties(Archive& archive) const {
    archive.WriteProperty(kind_);
    archive.WriteProperty(descriptor_);
    archive.WriteProperty(budget_);
    archive.WriteProperty(taskId_);
    archive.WriteProperty(planBudget_);
    archive.WriteProperty(spentBudget_);
    archive.WriteProperty(locked_);
}

void WBS_DataEntry::ReadProperties(Archive& archive, float version) {
    archive.ReadProperty(kind_);
    archive.ReadProperty(descriptor_);
    archive.ReadCheckedProperty(budget_, "Budget");
    archive.ReadProperty(taskId_);
    archive.ReadProperty(planBudget_);
    archive.ReadProperty(spentBudget_);
    // Records of version 1.0 end before the lock flag.
    locked_ = false;
    // Any version other than exactly 2.0 leaves the entry unlocked, because the flag is read only
    // for that one value.
    if (version == 2.0f) archive.ReadProperty(locked_);
}

}  // namespace qm
