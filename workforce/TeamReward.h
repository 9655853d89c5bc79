#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// The one team reward of a week. Kind 0 is none; kinds 1 to 7 fix the status sentence, the cost
// per worker on the project and the benefit; any other kind behaves as 0.
class TeamReward final : public Persistent {
public:
    int32_t Kind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }

    std::string Description() const;
    // Dollars per worker on the project.
    int16_t BudgetCost() const;
    double Benefit() const;
    // Dollars for a team of `headCount` workers: a whole weekend getaway for a large team is
    // beyond the 16-bit range, so the product is taken wide.
    int32_t CostForTeam(int16_t headCount) const;

    std::string ClassName() const override { return "TeamReward"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int32_t kind_ = 0;
};

}  // namespace qm
