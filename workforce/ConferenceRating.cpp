#include "workforce/ConferenceRating.h"

#include <array>

#include "workforce/ConferenceModel.h"

namespace qm {

namespace {

// Per topic: the state that earns praise (at least), then the states that call for coaching,
// counselling and a warning (at most).
struct Thresholds {
    double praise;
    std::array<double, 3> correction;
};

constexpr std::array<Thresholds, 4> RatingTable = {{
    {0.8, {0.75, 0.5, 0.5}},    // Productivity: one hour's work
    {0.5, {0.4, 0.3, 0.3}},     // Quality: project knowledge
    {0.96, {0.9, 0.9, 0.9}},    // Attendance: the lower attendance probability
    {0.9, {0.75, 0.75, 0.5}},   // Teamwork: the least compatibility
}};

}  // namespace

std::optional<int32_t> RateConference(int32_t topic, int32_t feedback, double state) {
    if (topic < TopicProductivity || topic > TopicTeamwork || feedback < FeedbackPraise || feedback > FeedbackWarn)
        return std::nullopt;
    const Thresholds& thresholds = RatingTable[static_cast<size_t>(topic)];
    if (feedback == FeedbackPraise) return state >= thresholds.praise ? VerdictFitting : VerdictNone;
    return state <= thresholds.correction[static_cast<size_t>(feedback - 1)] ? VerdictFitting : VerdictUnwarranted;
}

}  // namespace qm
