#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

// Every simulated week's stakeholder contacts, one WeeklyStkhldrInteractions per week from
// week 1; the last entry is the current week.
//
// The look-ups examine the one week `weeksBack` before the current week (0: the current week);
// a week before week 1 gives null. Callers pass 0 or more: a negative number reaches past the
// last week and raises the list's "subscript out of range".
class StakeholderHistory final : public Persistent, public ObjectList<WeeklyStkhldrInteractions> {
public:
    std::shared_ptr<StakeholderInteraction> Scheduled(int32_t stakeholder, int32_t kind, int16_t weeksBack) const;
    std::shared_ptr<StakeholderInteraction> Interacted(int32_t stakeholder, int32_t kind, int16_t weeksBack) const;

    std::string ClassName() const override { return "StakeholderHistory"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }

private:
    // The week `weeksBack` before the current one, or null before week 1.
    const WeeklyStkhldrInteractions* WeekBack(int16_t weeksBack) const;
};

}  // namespace qm
