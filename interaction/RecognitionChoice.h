#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class WeeklyRecognition;

// The week's rewards as the learner chooses them: the team reward's kind (0 none) and one
// individual reward per row, a worker's name and a kind from 1.
struct RecognitionChoice {
    struct Row {
        std::string worker;
        int32_t kind = 0;
        bool operator==(const Row&) const = default;
    };
    int32_t teamKind = 0;
    std::vector<Row> individual;
    bool operator==(const RecognitionChoice&) const = default;
};

// The choices' names in kind order: team rewards from kind 0 ("None"), individual rewards
// from kind 1.
const std::vector<std::string>& TeamRewardLabels();
const std::vector<std::string>& IndividualRewardLabels();

// The week's stored rewards; individual rewards of a kind without a label are left out.
RecognitionChoice StoredRecognition(const WeeklyRecognition& week);

// Replaces the week's rewards by the choice.
void StoreRecognition(const RecognitionChoice& choice, WeeklyRecognition& week);

}  // namespace qm
