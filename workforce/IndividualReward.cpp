/*
 * Gives an individual reward its sentence, cost and benefit by looking its kind up in a fixed
 * table of seven kinds, and saves the kind and the worker's name.
 */
#include "workforce/IndividualReward.h"

#include <array>

#include "runtime/Archive.h"
#include "workforce/RewardKind.h"

namespace qm {

namespace {
// Each kind's status sentence, budget cost and benefit; every sentence starts with a blank because
// it follows the worker's name.
constexpr std::array<RewardKind, 7> IndividualKinds{{
    {" was rewarded a $1000 cash bonus.", 1000, 0.1},
    {" was rewarded a $500 cash bonus.", 500, 0.05},
    {" was rewarded the VIP parking area.", 300, 0.03},
    {" was rewarded a $100 cash bonus.", 100, 0.01},
    {" was rewarded with a gift certificate for dinner for 2.", 150, 0.01},
    {" was rewarded with tickets to an entertainment event.", 150, 0.01},
    {" was rewarded with company logo trinkets.", 25, 0.01},
}};
}  // namespace

std::string IndividualReward::Description() const {
    std::string sentence = RewardKindOf(IndividualKinds, kind_).text;
    // A kind that is no reward yields an empty sentence, so no bare name is returned.
    if (sentence.empty()) return {};
    return workerName_ + sentence;
}

int16_t IndividualReward::BudgetCost() const { return RewardKindOf(IndividualKinds, kind_).cost; }

double IndividualReward::Benefit() const { return RewardKindOf(IndividualKinds, kind_).benefit; }

// Kind first, then name; ReadProperties reads them back in this order.
void IndividualReward::WriteProperties(Archive& archive) const {
    archive.WriteProperty(kind_);
    archive.WriteProperty(workerName_);
}

void IndividualReward::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(kind_);
    archive.ReadProperty(workerName_);
}

}  // namespace qm
