#include "workforce/ConferenceRating.h"

#include <algorithm>
#include <array>

#include "simulation/Project.h"
#include "simulation/ProjectModels.h"
#include "simulation/WorkerModels.h"
#include "workforce/ConferenceModel.h"
#include "workforce/ModelInputs.h"
#include "workforce/Resources.h"
#include "workforce/TaskTeam.h"
#include "workforce/Worker.h"
#include "workforce/WorkerConference.h"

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

// The worker's state on the topic, as the rating table measures it.
double MeasuredState(Worker& worker, int32_t topic) {
    Project& project = ModelProject();
    const std::string taskId = project.WorkingTask(worker);
    switch (topic) {
        case TopicProductivity: {
            if (taskId.empty()) return 1.0;
            int16_t skillId = 0;
            return PrjMdl_Work(project, worker, *project.Item(taskId), 1, skillId);
        }
        case TopicQuality: return worker.WrkMdlProjectKnowledge();
        case TopicAttendance:
            return std::min(WrkMdl_AttendanceProbability(worker), WrkMdl_MtgAttendanceProbability(worker));
        default: {
            double least = 1.0;
            if (taskId.empty()) return least;
            for (const auto& member : project.WorkersOnTask(taskId))
                if (member->Name() != worker.Name())
                    least = std::min(least, project.Resources()->Compatibility(worker, *member));
            return least;
        }
    }
}

}  // namespace

std::optional<int32_t> RateConference(int32_t topic, int32_t feedback, double state) {
    if (topic < TopicProductivity || topic > TopicTeamwork || feedback < FeedbackPraise || feedback > FeedbackWarn)
        return std::nullopt;
    const Thresholds& thresholds = RatingTable[static_cast<size_t>(topic)];
    if (feedback == FeedbackPraise) return state >= thresholds.praise ? VerdictFitting : VerdictNone;
    return state <= thresholds.correction[static_cast<size_t>(feedback - 1)] ? VerdictFitting : VerdictUnwarranted;
}

void WrkMdl_AttendConference(Worker& worker, WorkerConference& conference) {
    const int32_t topic = conference.Topic();
    if (topic < TopicProductivity || topic > TopicTeamwork) return;
    if (const auto verdict = RateConference(topic, conference.Feedback(), MeasuredState(worker, topic)))
        conference.SetAppropriate(*verdict);
}

}  // namespace qm
