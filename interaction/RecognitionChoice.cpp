/*
 * Converts between the week's stored rewards and the learner's recognition choice, and supplies
 * the reward names in kind order for the choice lists.
 */
#include "interaction/RecognitionChoice.h"

#include <memory>

#include "workforce/IndividualReward.h"
#include "workforce/TeamReward.h"
#include "workforce/WeeklyRecognition.h"

namespace qm {

const std::vector<std::string>& TeamRewardLabels() {
    static const std::vector<std::string> labels{"None",  "Weekend getaway", "Entertainment",         "Family picnic",
                                                 "Party", "Dinner",          "Company logo trinkets", "Pizza lunch"};
    return labels;
}

const std::vector<std::string>& IndividualRewardLabels() {
    static const std::vector<std::string> labels{"$1000 cash",     "$500 cash",     "VIP parking area",     "$100 cash",
                                                 "Dinner for two", "Entertainment", "Company logo trinkets"};
    return labels;
}

// Individual rewards whose kind falls outside 1 to the number of individual labels (7) are
// dropped, so a stored kind of 0 or 8 never reaches the choice. The team kind is copied unchecked.
RecognitionChoice StoredRecognition(const WeeklyRecognition& week) {
    RecognitionChoice choice;
    choice.teamKind = week.TeamReward()->Kind();
    const auto kinds = static_cast<int32_t>(IndividualRewardLabels().size());
    for (const auto& reward : week.IndividualRewards())
        if (reward->Kind() >= 1 && reward->Kind() <= kinds)
            choice.individual.push_back({reward->WorkerName(), reward->Kind()});
    return choice;
}

void StoreRecognition(const RecognitionChoice& choice, WeeklyRecognition& week) {
    // The week is reset before the choice is written, and each row then adds a new reward. Row
    // kinds are stored as given, without the range check StoredRecognition applies.
    week.Reset();
    week.TeamReward()->SetKind(choice.teamKind);
    for (const RecognitionChoice::Row& row : choice.individual) {
        auto reward = std::make_shared<IndividualReward>();
        reward->SetWorkerName(row.worker);
        reward->SetKind(row.kind);
        week.IndividualRewards().Add(std::move(reward));
    }
}

}  // namespace qm
