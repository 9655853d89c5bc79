#pragma once

#include <cstdint>
#include <vector>

#include "project/Skill.h"

namespace qm {

class Project;
class Resources;
class Task;
class TaskTeam;
class Worker;
class WorkerConference;

// The worker behaviour models: free functions of a worker, the current project's records and
// catalogues and the calendar. They keep no data; what they compute is returned or stored on
// the worker or conference they are given. Each gathers its inputs and hands them to the
// formulas declared in the workforce's topic headers.

// --- Conferences and recognition ---
// The summed, age-weighted effect of the worker's rated conferences on the topic (0 to 3) over
// the last 20 working days; may be negative or above 1.
double WrkMdl_ConferenceEffect(Worker& worker, int32_t topic);
// The weighted benefits of the rewards that reached the worker in the last four weeks.
double WrkMdl_RecognitionEffect(Worker& worker);
// Rates a conference held today with the worker and stores the verdict in its Appropriate.
void WrkMdl_AttendConference(Worker& worker, WorkerConference& conference);

// --- Attendance and overtime ---
// Today's probabilities of coming to work and of attending a team meeting.
double WrkMdl_AttendanceProbability(Worker& worker);
double WrkMdl_MtgAttendanceProbability(Worker& worker);
// Draws the day's absence and team-meeting absence, stores and logs them; a missed meeting is
// logged only when the current project holds one today.
void WrkMdl_CalcAbsenteeism(Worker& worker);
// The share of each overtime hour's work that is lost.
double WrkMdl_OvertimeImpact(Worker& worker);
// Logs the week's overtime and recomputes the overtime impacts on energy and morale.
void WrkMdl_LogOvertime(Worker& worker, Project& project);
// The same with the project's PercentComplete worked out once for all workers.
void WrkMdl_LogOvertime(Worker& worker, Project& project, double projectPercent);

// --- Motivation and knowledge ---
// Stores today's motivation and project knowledge on the worker.
void WrkMdl_RecalcDailyAttributes(Worker& worker, Project& project);
double WrkMdl_Motivation(Worker& worker);
double WrkMdl_ProjectKnowledge(Worker& worker, Project& project);
// Raises `benefit` to the benefit the worker draws from course classId, when that is larger.
void WorkerTrainingBenefit(Worker& worker, int16_t classId, double maxBenefit, double& benefit);

// --- Capability, compatibility and skills ---
// The capability that applies to the worker's hour on the task within its task team; skillId
// receives the requirement chosen for the worker itself.
double WrkMdl_Capability(Worker& worker, Task& task, TaskTeam& team, Resources& resources, int16_t& skillId);
// The capability of a team of several on the task: its members' capabilities joined by their
// pairwise compatibilities. memberSkills, when given, receives each member's requirement in team order.
double WrkMdl_TeamCapability(Task& task, TaskTeam& team, Resources& resources, std::vector<int16_t>* memberSkills = nullptr);
// False while a task finishing off its defects takes work on every requirement, done or not.
bool WrkMdl_OnlyOpenRequirements(const Task& task);
// One worker's capability on the task; skillId is left alone when no requirement qualifies.
double WrkMdl_CapabilityToTask(Worker& worker, Task& task, TaskTeam& team, int16_t& skillId);
// The pair's effective compatibility from its stored base value.
double WrkMdl_Compatibility(Worker& worker1, Worker& worker2, double base);
// The effective compatibility of two workers of the pool from the base it stores for the pair.
double WrkMdl_PoolCompatibility(const Resources& resources, Worker& worker1, Worker& worker2);
// The worker's effectiveness in the skill, from the base raised by technical training.
double WrkMdl_SkillEffectiveness(Worker& worker, int16_t skillId, double base);
// The worker's training as the worker's own skill reads it (WrkMdl_SkillEffectiveness).
SkillTraining WrkMdl_SkillTraining(Worker& worker);

}  // namespace qm
