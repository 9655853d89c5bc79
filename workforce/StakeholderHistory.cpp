/*
 * Finds the week a given number of weeks before the current one and asks that week's record for a
 * planned or a completed contact. Both look-ups go through WeekBack.
 */
#include "workforce/StakeholderHistory.h"

#include "runtime/Numeric.h"

namespace qm {

const WeeklyStkhldrInteractions* StakeholderHistory::WeekBack(int16_t weeksBack) const {
    // With 10 weeks recorded, weeksBack 2 gives index 8, while weeksBack 10 gives 0 and so null.
    int16_t index = CheckedInt16(static_cast<int64_t>(Count()) - weeksBack);
    if (index <= 0) return nullptr;
    return Item(index).get();
}

std::shared_ptr<StakeholderInteraction> StakeholderHistory::Scheduled(int32_t stakeholder, int32_t kind,
                                                                      int16_t weeksBack) const {
    const WeeklyStkhldrInteractions* week = WeekBack(weeksBack);
    return week ? week->Scheduled(stakeholder, kind) : nullptr;
}

std::shared_ptr<StakeholderInteraction> StakeholderHistory::Interacted(int32_t stakeholder, int32_t kind,
                                                                       int16_t weeksBack) const {
    const WeeklyStkhldrInteractions* week = WeekBack(weeksBack);
    return week ? week->Interacted(stakeholder, kind) : nullptr;
}

}  // namespace qm
