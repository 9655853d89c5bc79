/*
 * Resets, saves and restores one week's team reward and individual rewards.
 */
#include "workforce/WeeklyRecognition.h"

#include "runtime/Archive.h"

namespace qm {

void WeeklyRecognition::Reset() {
    teamReward_ = std::make_shared<qm::TeamReward>();
    individualRewards_.Clear();
}

void WeeklyRecognition::WriteProperties(Archive& archive) const {
    archive.WriteObject(*teamReward_);
    archive.WriteObject(individualRewards_);
}

void WeeklyRecognition::ReadProperties(Archive& archive, float) {
    // Resetting first gives a fresh kind-0 team reward and an empty list before the saved ones are
    // read in.
    Reset();
    archive.ReadObject(*teamReward_);
    archive.ReadObject(individualRewards_);
}

}  // namespace qm
