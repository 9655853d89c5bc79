#pragma once

#include <cstdint>
#include <string>

namespace qm {

class MeetingHistory;
class RecognitionHistory;

// Codes of an individual conference's topic and feedback.
enum ConferenceTopic : int32_t { TopicProductivity = 0, TopicQuality = 1, TopicAttendance = 2, TopicTeamwork = 3 };
enum ConferenceFeedback : int32_t { FeedbackPraise = 0, FeedbackCoach = 1, FeedbackCounsel = 2, FeedbackWarn = 3 };

// The conference's rating (`WorkerConference.Appropriate`).
enum ConferenceVerdict : int32_t { VerdictNone = 0, VerdictFitting = 1, VerdictUnwarranted = 2 };

// Effect of the n-th conference of a feedback kind within the window, before the verdict's
// sign and the age weight: repeated praise wears off, repeated coaching builds up, repeated
// counselling wears off and repeated warnings turn harmful.
double FeedbackEffect(int32_t feedback, int16_t repetition);

// The summed effect of the named worker's rated conferences on the topic over the window
// ending on `today`, each weighted by its age (1 today, 0.05 nineteen days ago). Of several
// conferences on the topic on one day only the last counts.
double ConferenceEffect(const MeetingHistory& history, int16_t today, const std::string& workerName, int32_t topic);

// The benefits of the team rewards and of the named worker's own rewards in the current week
// and the three before, weighted 1, 0.75, 0.5 and 0.25.
double RecognitionEffect(const RecognitionHistory& history, const std::string& workerName);

}  // namespace qm
