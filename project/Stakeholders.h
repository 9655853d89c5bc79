#pragma once

#include <array>
#include <cstdint>

#include "runtime/Persistent.h"

namespace qm {

// The attitudes of the five stakeholders (1 Customer, 2 Sponsor, 3 Users, 4 Subcontractors,
// 5 Executive Management) toward the project. Index 0 exists and stays 0 unless written.
class Stakeholders : public Persistent {
public:
    enum Stakeholder : int32_t { Customer = 1, Sponsor, Users, Subcontractors, ExecutiveManagement };

    Stakeholders();

    // Indexes 0 to 5; any other raises "subscript out of range". Written values are clamped to 0..1.
    double MutualTrust(int32_t stakeholder) const;
    void SetMutualTrust(int32_t stakeholder, double value);
    double ScopeChangeAwareness(int32_t stakeholder) const;
    void SetScopeChangeAwareness(int32_t stakeholder, double value);

    std::string ClassName() const override { return "Stakeholders"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    using Attitudes = std::array<double, 6>;

    Attitudes mutualTrust_{};
    Attitudes scopeChangeAwareness_{};
};

}  // namespace qm
