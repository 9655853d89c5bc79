#include "simulation/WorkerModels.h"

#include <algorithm>
#include <memory>

#include "project/Skill.h"
#include "project/Task.h"
#include "runtime/RuntimeError.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "simulation/ProjectModels.h"
#include "workforce/AbsenceModel.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/CapabilityModel.h"
#include "workforce/ConferenceModel.h"
#include "workforce/ConferenceRating.h"
#include "workforce/MeetingHistory.h"
#include "workforce/MotivationModel.h"
#include "workforce/OvertimeModel.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Resources.h"
#include "workforce/TaskTeam.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"
#include "workforce/WorkerConference.h"

namespace qm {

namespace {

// In this defect mode a task's requirements stay open to work once its earned value has
// reached its effort (it is finishing off its defects).
constexpr int32_t DefectRemovalToRelease = 4;

// The session's current project, which the models read for the calendar, the records and the
// catalogues; without one the model call fails with "object not set".
Project& ModelProject() {
    const std::shared_ptr<Project>& project = CurrentProject();
    if (!project) Raise(ErrorNumber::ObjectNotSet, "WorkerModels", "Object variable or With block variable not set");
    return *project;
}

// The project's course catalogue; an empty one while the scenario has given none.
const Training& CourseCatalogue(const Project& project) {
    static const Training noCourses;
    return project.Training() ? *project.Training() : noCourses;
}

}  // namespace

// --- Conferences and recognition ---

namespace {

// The worker's conference effect on the topic as of the project's calendar, read from its meetings.
double ConferenceEffectOn(const Project& project, const MeetingHistory& meetings, const Worker& worker, int32_t topic) {
    return ConferenceEffect(meetings, project.CalendarTime(), worker.Name(), topic);
}

}  // namespace

double WrkMdl_ConferenceEffect(Worker& worker, int32_t topic) {
    Project& project = ModelProject();
    return ConferenceEffectOn(project, *project.MeetingHistory(), worker, topic);
}

double WrkMdl_RecognitionEffect(Worker& worker) {
    return RecognitionEffect(*ModelProject().RecognitionHistory(), worker.Name());
}

namespace {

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
                    least = std::min(least, WrkMdl_PoolCompatibility(*project.Resources(), worker, *member));
            return least;
        }
    }
}

}  // namespace

void WrkMdl_AttendConference(Worker& worker, WorkerConference& conference) {
    const int32_t topic = conference.Topic();
    if (topic < TopicProductivity || topic > TopicTeamwork) return;
    if (const auto verdict = RateConference(topic, conference.Feedback(), MeasuredState(worker, topic)))
        conference.SetAppropriate(*verdict);
}

// --- Attendance and overtime ---

double WrkMdl_AttendanceProbability(Worker& worker) {
    return AttendanceProbability(worker.AttendanceProbability(), WrkMdl_ConferenceEffect(worker, TopicAttendance));
}

double WrkMdl_MtgAttendanceProbability(Worker& worker) {
    return AttendanceProbability(worker.MtgAttendanceProbability(), WrkMdl_ConferenceEffect(worker, TopicAttendance));
}

namespace {

bool MeetingHeldToday(const Project& project, const MeetingHistory& meetings) {
    std::shared_ptr<TeamMeeting> meeting;
    const int32_t weekday = project.CalendarTime() % 5 + 1;
    return meetings.IsMeetingScheduled(weekday, meeting);
}

}  // namespace

void WrkMdl_CalcAbsenteeism(Worker& worker) {
    worker.SetIsAbsent(false);
    worker.SetIsAbsentMtg(false);
    Project& project = ModelProject();
    const std::shared_ptr<MeetingHistory> meetings = project.MeetingHistory();
    // Both draws read the same effect: nothing between them changes the meetings.
    const double attendanceEffect = ConferenceEffectOn(project, *meetings, worker, TopicAttendance);
    worker.SetIsAbsent(DrawAbsence(AttendanceProbability(worker.AttendanceProbability(), attendanceEffect),
                                   worker.Morale(), worker.Energy()));
    // The meeting draw is made whether or not a meeting is held, so the draws stay in step.
    if (worker.IsAbsent())
        worker.SetIsAbsentMtg(true);
    else
        worker.SetIsAbsentMtg(DrawAbsence(AttendanceProbability(worker.MtgAttendanceProbability(), attendanceEffect),
                                          worker.Morale(), worker.Energy()));
    // A day's absence counts as an absent day only, never also as a missed meeting; a meeting
    // is missed only on a day that has one.
    if (worker.IsAbsent())
        worker.AttendanceHistory().AddAbsentDay();
    else if (worker.IsAbsentMtg() && MeetingHeldToday(project, *meetings))
        worker.AttendanceHistory().AddAbsentMeeting();
}

double WrkMdl_OvertimeImpact(Worker& worker) {
    return OvertimeImpact(worker.HoursOvertime(), worker.OvertimeTolerance());
}

void WrkMdl_LogOvertime(Worker& worker, Project& project) { WrkMdl_LogOvertime(worker, project, project.PercentComplete()); }

void WrkMdl_LogOvertime(Worker& worker, Project& project, double projectPercent) {
    const int16_t hours = worker.HoursOvertime();
    const double tolerance = worker.OvertimeTolerance();
    worker.OvertimeHistory().Add(std::make_shared<IntObject>(hours));

    const std::string taskId = project.WorkingTask(worker);
    // Without a task to work on, only the project's progress counts.
    const double taskPercent = taskId.empty() ? 100.0 : project.Item(taskId)->PercentComplete();
    worker.SetOTEnergyImpact(AverageOvertimeImpact(worker.OvertimeHistory(), tolerance) +
                             ProgressOvertimeImpact(hours, tolerance, projectPercent, taskPercent));

    double moraleImpact = 0;
    if (hours > OvertimeStrainHours && !taskId.empty()) {
        const TaskTeam team = project.WorkersOnTask(taskId);
        int16_t least = hours;
        for (const auto& member : team) least = std::min(least, member->HoursOvertime());
        moraleImpact = FairnessOvertimeImpact(hours, tolerance, least, team.Count());
    }
    worker.SetOTMoraleImpact(moraleImpact);
}

// --- Motivation and knowledge ---

void WorkerTrainingBenefit(Worker& worker, int16_t classId, double maxBenefit, double& benefit) {
    TrainingBenefit(worker, ModelProject().CalendarTime(), classId, maxBenefit, benefit);
}

namespace {

// The models below read the current project (`model`) and its meetings, fetched once by the caller.
double MotivationOn(Project& model, const MeetingHistory& meetings, Worker& worker) {
    return Motivation(worker, ConferenceEffectOn(model, meetings, worker, TopicProductivity),
                      RecognitionEffect(*model.RecognitionHistory(), worker.Name()));
}

// The catalogue and the conferences are the current project's; the calendar and the team
// meetings those of the project given.
double ProjectKnowledgeOn(Project& model, const MeetingHistory& meetings, Worker& worker, Project& project) {
    return ProjectKnowledge(worker, CourseCatalogue(model), *project.MeetingHistory(), project.CalendarTime(),
                            ConferenceEffectOn(model, meetings, worker, TopicQuality));
}

}  // namespace

double WrkMdl_Motivation(Worker& worker) {
    Project& model = ModelProject();
    return MotivationOn(model, *model.MeetingHistory(), worker);
}

double WrkMdl_ProjectKnowledge(Worker& worker, Project& project) {
    Project& model = ModelProject();
    return ProjectKnowledgeOn(model, *model.MeetingHistory(), worker, project);
}

void WrkMdl_RecalcDailyAttributes(Worker& worker, Project& project) {
    Project& model = ModelProject();
    const std::shared_ptr<MeetingHistory> meetings = model.MeetingHistory();
    worker.SetWrkMdlMotivation(MotivationOn(model, *meetings, worker));
    worker.SetWrkMdlProjectKnowledge(ProjectKnowledgeOn(model, *meetings, worker, project));
}

// --- Capability, compatibility and skills ---

bool WrkMdl_OnlyOpenRequirements(const Task& task) {
    return !(task.DefectMode() == DefectRemovalToRelease && task.EarnedValue() >= task.Effort());
}

double WrkMdl_CapabilityToTask(Worker& worker, Task& task, TaskTeam& team, int16_t& skillId) {
    const bool onlyOpen = WrkMdl_OnlyOpenRequirements(task);
    if (!worker.Skill()) Raise(ErrorNumber::ObjectNotSet, "WrkMdl_CapabilityToTask", "Worker " + worker.Name() + " has no skill.");
    const auto effectivenessOf = [&worker](int16_t required) {
        return worker.Skill()->Effectiveness(WrkMdl_SkillTraining(worker), required);
    };
    const double effectiveness = task.Skills()->Effectiveness(effectivenessOf, skillId, onlyOpen);
    return CapabilityToTask(effectiveness, worker.WrkMdlProjectKnowledge(), team.HeadCount(), task.PlannedStaffing());
}

double WrkMdl_Capability(Worker& worker, Task& task, TaskTeam& team, Resources& resources, int16_t& skillId) {
    const double own = WrkMdl_CapabilityToTask(worker, task, team, skillId);
    if (team.Count() <= 1) return own;
    // The team's figure is the same whichever member asks; members' skill choices stay theirs.
    return WrkMdl_TeamCapability(task, team, resources);
}

namespace {

// The sum of WrkMdl_PoolCompatibility over every pair of the team, first with second, first with
// third, ...: what depends on one member or on the day is worked out once, not once per pair.
double TeamCompatibilitySum(TaskTeam& team, const Resources& resources) {
    double compatibilitySum = 0;
    if (team.Count() < 2) return compatibilitySum;
    Project& project = ModelProject();
    const Training& catalogue = CourseCatalogue(project);
    const int16_t today = project.CalendarTime();
    const std::shared_ptr<MeetingHistory> meetings = project.MeetingHistory();
    const double meetingShare = TeamworkMeetingShare(*meetings, today);
    std::vector<const Worker*> members;
    std::vector<double> benefits;
    std::vector<double> teamworkEffects;
    for (const auto& member : team) {
        members.push_back(member.get());
        benefits.push_back(SoftSkillBenefit(*member, catalogue, today));
        teamworkEffects.push_back(ConferenceEffectOn(project, *meetings, *member, TopicTeamwork));
    }
    const std::vector<double> bases = resources.PairBaseCompatibilities(members);
    size_t pair = 0;
    for (size_t i = 0; i + 1 < members.size(); ++i)
        for (size_t j = i + 1; j < members.size(); ++j)
            compatibilitySum += PairCompatibility(bases[pair++], benefits[i], benefits[j], meetingShare, teamworkEffects[i]);
    return compatibilitySum;
}

}  // namespace

double WrkMdl_TeamCapability(Task& task, TaskTeam& team, Resources& resources, std::vector<int16_t>* memberSkills) {
    std::vector<double> capabilities;
    for (const auto& member : team) {
        int16_t memberSkill = 0;
        capabilities.push_back(WrkMdl_CapabilityToTask(*member, task, team, memberSkill));
        if (memberSkills) memberSkills->push_back(memberSkill);
    }
    return TeamCapability(capabilities, TeamCompatibilitySum(team, resources));
}

double WrkMdl_Compatibility(Worker& worker1, Worker& worker2, double base) {
    Project& project = ModelProject();
    return Compatibility(worker1, worker2, base, CourseCatalogue(project), *project.MeetingHistory(),
                         project.CalendarTime(), WrkMdl_ConferenceEffect(worker1, TopicTeamwork));
}

double WrkMdl_SkillEffectiveness(Worker& worker, int16_t skillId, double base) {
    Project& project = ModelProject();
    return SkillEffectiveness(worker, skillId, base, CourseCatalogue(project), project.CalendarTime());
}

double WrkMdl_PoolCompatibility(const Resources& resources, Worker& worker1, Worker& worker2) {
    return WrkMdl_Compatibility(worker1, worker2, resources.BaseCompatibility(worker1, worker2));
}

SkillTraining WrkMdl_SkillTraining(Worker& worker) {
    return [&worker](int16_t required, double base) { return WrkMdl_SkillEffectiveness(worker, required, base); };
}

}  // namespace qm
