#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "project/RealRange.h"
#include "runtime/Collection.h"
#include "runtime/Persistent.h"

namespace qm {

class AttendanceHistory;
class CARE;
class DblObject;
class IntObject;
class Skill;
class Task;
class TeamMeeting;
class TrainingClass;

// One staff member: identity and staffing status, three task slots in priority order, cost,
// the attributes the behaviour models read, the hour counters, courses and absences.
// A worker holds no reference to the project or to other workers.
class Worker : public Persistent {
public:
    using IntObjects = Collection<std::shared_ptr<IntObject>>;
    using DblObjects = Collection<std::shared_ptr<DblObject>>;

    // Staffing status codes (`Status`).
    enum StatusCode : int32_t {
        InPool = 1,
        Requested = 2,
        ArrivesIn3Weeks = 3,
        ArrivesIn2Weeks = 4,
        ArrivesIn1Week = 5,
        OnProject = 6,
        Resigned = 7,
        LeavesIn2Weeks = 8,
        LeavesIn1Week = 9,
        OnVacation = 10,
        Gone = 11,
    };

    // The ranges a scenario row may give the base attributes; the load refuses a row outside
    // them. Probabilities, tolerance and knowledge lie from 0 to 1; morale and energy go up to the
    // largest single, and a negative one loads as 0, as their setters store it; trust may have
    // either sign. A rule's setter stores more (a probability or knowledge above 1 or below 0), as
    // the models run with any value a single holds.
    static constexpr RealRange kProbabilityRange = kFraction;
    static constexpr RealRange kToleranceRange = kFraction;
    static constexpr RealRange kKnowledgeRange = kFraction;
    static constexpr RealRange kMoraleRange = {-std::numeric_limits<double>::infinity(), kLargestReal};
    static constexpr RealRange kEnergyRange = kMoraleRange;
    static constexpr RealRange kTrustRange = kAnyReal;
    // What `SetEnergy` and `SetMorale` store for a value: a negative one is stored as 0.
    static double NotNegative(double value) { return value < 0.0 ? 0.0 : value; }

    Worker();
    ~Worker() override;
    // A copy would share the worker's tables, and an assignment would change the slots unseen
    // by the slot versions; workers are held by reference instead.
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    Worker(Worker&&) = default;

    std::string ClassName() const override { return "Worker"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

    qm::AttendanceHistory& AttendanceHistory() { return *attendanceHistory_; }
    double WrkMdlMotivation() const { return wrkMdlMotivation_; }
    void SetWrkMdlMotivation(double value) { wrkMdlMotivation_ = value; }
    double WrkMdlProjectKnowledge() const { return wrkMdlProjectKnowledge_; }
    void SetWrkMdlProjectKnowledge(double value) { wrkMdlProjectKnowledge_ = value; }
    double Availability() const { return availability_; }
    void SetAvailability(double value) { availability_ = value; }
    int16_t WeeklyHoursWorked() const { return weeklyHoursWorked_; }
    void SetWeeklyHoursWorked(int16_t value) { weeklyHoursWorked_ = value; }
    double ProjectKnowledge() const { return projectKnowledge_; }
    void SetProjectKnowledge(double value) { projectKnowledge_ = value; }
    IntObjects& OvertimeHistory() { return overtimeHistory_; }
    bool IsAbsent() const { return isAbsent_; }
    void SetIsAbsent(bool value) { isAbsent_ = value; }
    bool IsAbsentMtg() const { return isAbsentMtg_; }
    void SetIsAbsentMtg(bool value) { isAbsentMtg_ = value; }
    double OTEnergyImpact() const { return otEnergyImpact_; }
    void SetOTEnergyImpact(double value) { otEnergyImpact_ = value; }
    double OTMoraleImpact() const { return otMoraleImpact_; }
    void SetOTMoraleImpact(double value) { otMoraleImpact_ = value; }

    // Attending a team meeting changes nothing in the worker itself.
    void AttendMeeting(TeamMeeting& meeting) {}
    // Whether the worker attended the course (0: any course); the day of the first matching
    // attendance is written to `day`, which stays unchanged when there is none.
    bool AttendedTraining(int16_t courseId, int16_t& day) const;
    // Records the course as attended on `day`; a second course on the same day fails on the
    // duplicate key, a course id beyond 16 bits on the conversion.
    void AttendTraining(const TrainingClass& course, int16_t day);
    void ClearTraining() { training_.Clear(); }
    // This week's scheduled courses: each `Value` is a class number (catalogue position).
    IntObjects& Training() { return training_; }
    void SetTraining(IntObjects training) { training_ = std::move(training); }
    // The benefit factor for a course; 1.0 when the scenario gives none.
    double TrainingBenefit(int16_t courseId) const;
    // Adds the course's benefit; a course that already has one fails on the duplicate key.
    void SetTrainingBenefit(int16_t courseId, double value);

    double OvertimeTolerance() const { return overtimeTolerance_; }
    void SetOvertimeTolerance(double value) { overtimeTolerance_ = value; }
    double AttendanceProbability() const { return attendanceProbability_; }
    void SetAttendanceProbability(double value) { attendanceProbability_ = value; }
    double MtgAttendanceProbability() const { return mtgAttendanceProbability_; }
    void SetMtgAttendanceProbability(double value) { mtgAttendanceProbability_ = value; }
    double MutualTrust() const { return mutualTrust_; }
    void SetMutualTrust(double value) { mutualTrust_ = value; }
    double Energy() const { return energy_; }
    void SetEnergy(double value) { energy_ = NotNegative(value); }
    double Morale() const { return morale_; }
    void SetMorale(double value) { morale_ = NotNegative(value); }
    const std::shared_ptr<qm::CARE>& CARE() const { return care_; }
    void SetCARE(std::shared_ptr<qm::CARE> care) { care_ = std::move(care); }
    // WeeklyCost / 40, rounded half to even.
    int16_t HourlyCost() const;
    int16_t WeeklyCost() const { return weeklyCost_; }
    void SetWeeklyCost(int16_t value) { weeklyCost_ = value; }
    const std::shared_ptr<qm::Skill>& Skill() const { return skill_; }
    void SetSkill(std::shared_ptr<qm::Skill> skill) { skill_ = std::move(skill); }
    double Response() const { return response_; }
    void SetResponse(double value) { response_ = value; }
    int16_t HoursRemaining() const { return hoursRemaining_; }
    void SetHoursRemaining(int16_t value) { hoursRemaining_ = value; }
    int16_t HoursOvertime() const { return hoursOvertime_; }
    void SetHoursOvertime(int16_t value) { hoursOvertime_ = value; }
    // The hours spent on the task; asking about a task never worked records it with 0 hours.
    int16_t HoursOnTask(const std::string& taskId);
    void SetHoursOnTask(const std::string& taskId, int16_t hours);
    // The task's entry of hours, made with 0 hours when there is none.
    IntObject& HoursOnTaskEntry(const std::string& taskId);
    int32_t Status() const { return status_; }
    void SetStatus(int32_t value) { status_ = value; }
    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { title_ = std::move(value); }

    // Slots 1 to 3; any other slot number stores nothing and reads an empty text.
    void SetTaskAssignment(int16_t slot, std::string taskId);
    std::string TaskAssignment(int16_t slot) const;
    // Slot ids match task ids without regard to case, as the task network keys them.
    bool IsAssignedToTask(const std::string& taskId) const;
    // Removes every occurrence of the id, packing the remaining ids towards slot 1; true when
    // anything was removed. An empty id names no assignment and removes nothing.
    bool RemoveTaskAssignment(const std::string& taskId);
    bool IsAssignedATask() const;
    // Each slot's task as a position in `tasks`, 0 for an empty slot or an id naming no task.
    // Resolved again only when a slot or the membership of `tasks` has changed since.
    const std::array<int32_t, 3>& SlotPositions(const Collection<std::shared_ptr<Task>>& tasks) const;
    // Takes a new value whenever a slot changes.
    uint64_t SlotsVersion() const { return slotsVersion_; }
    // The version the latest slot change of any worker took: while it stays the same, no
    // worker's slots have changed.
    static uint64_t LatestSlotsVersion();
    // Statuses 6 to 9: on the project, leaving workers included.
    bool IsOnProject() const;
    // Absent from today's team meeting when `meeting`, else absent today.
    bool IsAbsentPlace(bool meeting) const { return meeting ? isAbsentMtg_ : isAbsent_; }

private:
    void SlotsChanged();

    std::string name_;
    std::string title_;
    int32_t status_ = InPool;
    std::array<std::string, 3> taskAssignment_;
    // The slots resolved by SlotPositions, with the membership stamp they hold for (0: none).
    mutable std::array<int32_t, 3> slotPositions_{};
    mutable uint64_t slotPositionsStamp_ = 0;
    uint64_t slotsVersion_ = NewMembershipStamp();
    double response_ = 0.0;
    std::shared_ptr<qm::Skill> skill_;
    int16_t hoursRemaining_ = 0;
    IntObjects hoursOnTask_;
    // The last task asked of HoursOnTaskEntry and its entry's position, while the membership
    // stamp of hoursOnTask_ holds: the hour loop asks for one task hour after hour.
    std::string lastHoursTask_;
    int32_t lastHoursPosition_ = 0;
    uint64_t lastHoursStamp_ = 0;
    int16_t hoursOvertime_ = 0;
    int16_t weeklyCost_ = 0;
    std::shared_ptr<qm::CARE> care_;
    double morale_ = 0.0;
    double energy_ = 0.0;
    double mutualTrust_ = 0.0;
    double attendanceProbability_ = 0.0;
    double mtgAttendanceProbability_ = 0.0;
    bool isAbsent_ = false;
    bool isAbsentMtg_ = false;
    IntObjects overtimeHistory_;
    double overtimeTolerance_ = 0.0;
    double otEnergyImpact_ = 0.0;
    double otMoraleImpact_ = 0.0;
    DblObjects trainingBenefit_;
    IntObjects attendedTraining_;  // keyed by day, value = course id
    IntObjects training_;
    double projectKnowledge_ = 0.0;
    int16_t weeklyHoursWorked_ = 0;
    double availability_ = 1.0;
    double wrkMdlProjectKnowledge_ = 0.0;
    double wrkMdlMotivation_ = 0.0;
    std::shared_ptr<qm::AttendanceHistory> attendanceHistory_;
};

}  // namespace qm
