/*
 * Finds a week's first contact with a given stakeholder and kind by a linear scan in list order.
 * It returns either any planned contact or only one that took place.
 */
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

std::shared_ptr<StakeholderInteraction> WeeklyStkhldrInteractions::FirstOf(int32_t stakeholder, int32_t kind,
                                                                           bool mustHaveOccurred) const {
    // A later match is returned only when every earlier match fails the occurred test, so
    // duplicates that took place hide one another.
    for (const auto& contact : *this)
        if (contact->Stakeholder() == stakeholder && contact->Interaction() == kind &&
            (contact->Occurred() || !mustHaveOccurred))
            return contact;
    return nullptr;
}

std::shared_ptr<StakeholderInteraction> WeeklyStkhldrInteractions::Scheduled(int32_t stakeholder,
                                                                             int32_t kind) const {
    return FirstOf(stakeholder, kind, false);
}

std::shared_ptr<StakeholderInteraction> WeeklyStkhldrInteractions::Interacted(int32_t stakeholder,
                                                                              int32_t kind) const {
    return FirstOf(stakeholder, kind, true);
}

}  // namespace qm
