/*
 * Holds two attitude arrays, mutual trust and scope-change awareness, indexed by stakeholder
 * number. Access is range-checked and written values are clamped into 0 to 1. Both arrays are
 * saved as arrays bounded 0 to 6, in a fixed order that ReadProperties repeats.
 */
#include "project/Stakeholders.h"

#include "runtime/Archive.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {
size_t Checked(int32_t stakeholder) {
    // Slots 0 to 5 exist; -1 or 6 raises a subscript error.
    if (stakeholder < 0 || stakeholder > 5) Raise(ErrorNumber::SubscriptOutOfRange, "Stakeholders");
    return static_cast<size_t>(stakeholder);
}

// 1.3 becomes 1 and -0.2 becomes 0; values already in range pass unchanged.
double Clamped(double value) { return value > 1 ? 1 : value < 0 ? 0 : value; }

DoubleArray ToArray(const std::array<double, 6>& values) {
    return DoubleArray{{ArrayBound{0, 6}}, std::vector<double>(values.begin(), values.end())};
}

void ReadArray(Archive& archive, std::array<double, 6>& values) {
    DoubleArray stored;
    archive.ReadProperty(stored);
    // Indexed by stakeholder number, 0 to 5, and nothing else.
    if (stored.bounds != std::vector<ArrayBound>{ArrayBound{0, 6}})
        archive.RaiseDamaged("the stakeholder attitudes are not indexed 0 to 5");
    std::copy(stored.elements.begin(), stored.elements.end(), values.begin());
}
}  // namespace

// Only slots 1 to 5 get the starting values 0.5 and 0.25; slot 0 keeps its zero initialiser.
Stakeholders::Stakeholders() {
    for (int32_t stakeholder = Customer; stakeholder <= ExecutiveManagement; ++stakeholder) {
        mutualTrust_[stakeholder] = 0.5;
        scopeChangeAwareness_[stakeholder] = 0.25;
    }
}

double Stakeholders::MutualTrust(int32_t stakeholder) const { return mutualTrust_[Checked(stakeholder)]; }

void Stakeholders::SetMutualTrust(int32_t stakeholder, double value) {
    mutualTrust_[Checked(stakeholder)] = Clamped(value);
}

double Stakeholders::ScopeChangeAwareness(int32_t stakeholder) const {
    return scopeChangeAwareness_[Checked(stakeholder)];
}

void Stakeholders::SetScopeChangeAwareness(int32_t stakeholder, double value) {
    scopeChangeAwareness_[Checked(stakeholder)] = Clamped(value);
}

void Stakeholders::WriteProperties(Archive& archive) const {
    archive.WriteProperty(Variant(ToArray(mutualTrust_)));
    archive.WriteProperty(Variant(ToArray(scopeChangeAwareness_)));
}

void Stakeholders::ReadProperties(Archive& archive, float) {
    ReadArray(archive, mutualTrust_);
    ReadArray(archive, scopeChangeAwareness_);
}

}  // namespace qm
