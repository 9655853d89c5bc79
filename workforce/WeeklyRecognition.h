#pragma once

#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Persistent.h"
#include "workforce/IndividualReward.h"
#include "workforce/TeamReward.h"

namespace qm {

// One week's recognition: one team reward (kind 0 when none was chosen) and any number of
// individual rewards in the order appended. Callers append to the list directly; nothing is
// checked, so two rewards for one worker stand side by side.
class WeeklyRecognition final : public Persistent {
public:
    using RewardList = Collection<std::shared_ptr<IndividualReward>>;

    const std::shared_ptr<qm::TeamReward>& TeamReward() const { return teamReward_; }
    RewardList& IndividualRewards() { return individualRewards_; }
    const RewardList& IndividualRewards() const { return individualRewards_; }

    // A new team reward of kind 0 and no individual rewards; reward objects handed out before
    // stay valid but no longer belong to the week.
    void Reset();

    std::string ClassName() const override { return "WeeklyRecognition"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::shared_ptr<qm::TeamReward> teamReward_ = std::make_shared<qm::TeamReward>();
    RewardList individualRewards_;
};

}  // namespace qm
