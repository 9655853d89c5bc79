#pragma once

#include <cstdint>
#include <optional>

namespace qm {

// The verdict on feedback given in a conference on the topic, against the worker's measured
// state: one hour's work (productivity), project knowledge (quality), the lower of the two
// attendance probabilities (attendance) or the least compatibility with a teammate
// (teamwork). Praise is fitting (1) or unearned (0); coaching, counselling and warnings are
// fitting (1) or unwarranted (2). None for a topic or feedback outside 0 to 3.
std::optional<int32_t> RateConference(int32_t topic, int32_t feedback, double state);

}  // namespace qm
