#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"
#include "workforce/StakeholderInteraction.h"

namespace qm {

// One week's stakeholder contacts in the order entered; several of one stakeholder and kind may
// stand side by side, and the look-ups take the first.
class WeeklyStkhldrInteractions final : public Persistent, public ObjectList<StakeholderInteraction> {
public:
    void Reset() { Clear(); }

    // The first contact of the stakeholder and kind, taken place or not; null when none.
    std::shared_ptr<StakeholderInteraction> Scheduled(int32_t stakeholder, int32_t kind) const;
    // The first such contact that has taken place; null when none.
    std::shared_ptr<StakeholderInteraction> Interacted(int32_t stakeholder, int32_t kind) const;

    std::string ClassName() const override { return "WeeklyStkhldrInteractions"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }

private:
    std::shared_ptr<StakeholderInteraction> FirstOf(int32_t stakeholder, int32_t kind, bool mustHaveOccurred) const;
};

}  // namespace qm
