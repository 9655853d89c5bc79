/*
 * Turns conference and reward records into effects for the daily models: ConferenceEffect walks
 * the worker's conference days in the window, counts repetitions per feedback kind and weights
 * FeedbackEffect by age, while RecognitionEffect weights the reward benefits of the last four
 * weeks.
 */
#include "workforce/ConferenceModel.h"

#include <algorithm>
#include <array>

#include "workforce/MeetingHistory.h"
#include "workforce/ModelInputs.h"
#include "workforce/RecognitionHistory.h"

namespace qm {

double FeedbackEffect(int32_t feedback, int16_t repetition) {
    const double n = repetition;
    switch (feedback) {
        // Praise gives 1.0 the first time and 0.2 less each time after, 0 from the sixth; coaching
        // gives 0 first and 1.0 from the sixth; counselling gives 0.75, 0.5, 0.25, then 0;
        // warnings fall from 0.8 to -0.2 and stay there.
        case FeedbackPraise: return repetition > 6 ? 0.0 : 1.2 - 0.2 * n;
        case FeedbackCoach: return repetition > 6 ? 1.0 : 0.2 * n - 0.2;
        case FeedbackCounsel: return repetition > 4 ? 0.0 : 1.0 - 0.25 * n;
        case FeedbackWarn: return repetition > 6 ? -0.2 : 1.0 - 0.2 * n;
        default: return 0.0;
    }
}

double ConferenceEffect(const MeetingHistory& history, int16_t today, const std::string& workerName, int32_t topic) {
    std::array<int16_t, 4> repetitions{};
    double total = 0;
    // Days without a conference with the worker add nothing, so only the worker's days are read.
    for (const int16_t day : history.ConferenceDays(workerName, ModelWindowStart(today), today)) {
        double hours = 0;
        int32_t feedback = 0;
        int32_t appropriate = 0;
        if (!history.ConferencedOnTopic(workerName, day, topic, hours, feedback, appropriate)) continue;
        // A feedback code outside the four kinds counts towards no repetition and has no effect.
        if (feedback < FeedbackPraise || feedback > FeedbackWarn) continue;
        // Counted before the verdict check, so unrated conferences still advance the repetition of
        // their kind.
        const int16_t repetition = ++repetitions[static_cast<size_t>(feedback)];
        if (appropriate == VerdictNone) continue;
        double effect = FeedbackEffect(feedback, repetition);
        // Only a positive effect is turned round; a warning's negative effect stays negative when
        // unwarranted.
        if (effect > 0 && appropriate == VerdictUnwarranted) effect = -effect;
        // Age weight: a conference five days before today counts 0.75.
        total += (1.0 - (today - day) / 20.0) * effect;
    }
    return total;
}

double RecognitionEffect(const RecognitionHistory& history, const std::string& workerName) {
    const int32_t current = history.Count();
    double total = 0;
    // With three weeks recorded the loop reads weeks 1 to 3, weighted 0.5, 0.75 and 1; with none
    // it reads nothing and gives 0.
    for (int32_t week = std::max(1, current - 3); week <= current; ++week) {
        const WeeklyRecognition& recognition = *history.Item(week);
        double benefit = 0;
        if (recognition.TeamReward()->Kind() != 0) benefit += recognition.TeamReward()->Benefit();
        for (const auto& reward : recognition.IndividualRewards())
            if (reward->WorkerName() == workerName) benefit += reward->Benefit();
        total += (1.0 - (current - week) / 4.0) * benefit;
    }
    return total;
}

}  // namespace qm
