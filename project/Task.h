#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "project/CARE.h"
#include "project/TaskContext.h"
#include "project/TaskDelay.h"
#include "project/TaskSkillSet.h"
#include "runtime/Persistent.h"

namespace qm {

// One activity of the project's task network: its identity and diagram cell, its state, its
// critical-path days with their baseline copy, the skills it requires with the value earned
// against them, its role mix, how it acts on defects, hour counters and one delay.
class Task : public Persistent {
public:
    enum TaskState : int32_t { Waiting = 1, Ready = 2, InProgress = 3, Complete = 4 };

    // The project whose calendar and defect pools the task reads; set when the project adds it.
    void SetProject(TaskContext* project) { project_ = project; }
    TaskContext* GetProject() const { return project_; }

    // Replaces any earlier delay. The length in days is rounded half to even; a delay that would
    // end past the last day a schedule holds raises RunLimitReached (a rule's "on hold" written
    // as a very large delay) while the task can still run, and on a complete task is stored up to
    // that day, which it delays alike; one that would end before it starts delays nothing,
    // however short it is.
    void DelayTask(int16_t startDay, double days, const std::string& reason);
    bool IsDelayed(int16_t day) const { return !delay_->IsComplete(day); }
    const std::string& DelayReason() const { return delay_->Reason(); }
    const TaskDelay& Delay() const { return *delay_; }

    // The Description column of the task's row in the current scenario (empty without a row or value).
    std::string Description() const;

    int16_t NetworkRow() const { return networkRow_; }
    void SetNetworkRow(int16_t row) { networkRow_ = row; }
    int16_t NetworkCol() const { return networkCol_; }
    void SetNetworkCol(int16_t col) { networkCol_ = col; }

    const std::shared_ptr<TaskSkillSet>& Skills() const { return skills_; }
    TaskSkillList RemainingSkills() const { return skills_->RemainingSkills(); }
    double Effort() const { return skills_->Effort(); }
    double EarnedValue() const { return skills_->EarnedValue(); }
    double PlannedStaffing() const { return skills_->PlannedStaffing(); }

    // One more hour worked on the task, this week and in all. The counts only show in the hours
    // table, so they are held wider than the session file's 16-bit fields, which take them at
    // most at 32767, and a busy task never ends the project.
    void CountHourWorked();
    int32_t TotalHoursWorked() const { return totalHoursWorked_; }
    void SetTotalHoursWorked(int32_t hours) { totalHoursWorked_ = hours; }
    int32_t WeeklyHoursWorked() const { return weeklyHoursWorked_; }
    void SetWeeklyHoursWorked(int32_t hours) { weeklyHoursWorked_ = hours; }

    const std::string& DefectPool() const { return defectPool_; }
    void SetDefectPool(std::string pool) { defectPool_ = std::move(pool); }
    int32_t DefectMode() const { return defectMode_; }
    void SetDefectMode(int32_t mode) { defectMode_ = mode; }

    // Copies the five current critical-path values onto the planned ones.
    void SetBaseline();

    // The role mix; none until the loader sets one.
    const std::shared_ptr<qm::CARE>& CARE() const { return care_; }
    void SetCARE(std::shared_ptr<qm::CARE> care) { care_ = std::move(care); }

    int16_t Float() const { return float_; }
    void SetFloat(int16_t days) { float_ = days; }
    int16_t PlannedFloat() const { return plannedFloat_; }
    int16_t PlannedLateStartDay() const { return plannedLateStartDay_; }
    int16_t PlannedLateFinishDay() const { return plannedLateFinishDay_; }
    int16_t PlannedEarlyFinishDay() const { return plannedEarlyFinishDay_; }
    int16_t PlannedEarlyStartDay() const { return plannedEarlyStartDay_; }
    int16_t LateStartDay() const { return lateStartDay_; }
    void SetLateStartDay(int16_t day) { lateStartDay_ = day; }
    int16_t LateFinishDay() const { return lateFinishDay_; }
    void SetLateFinishDay(int16_t day) { lateFinishDay_ = day; }
    int16_t EarlyFinishDay() const { return earlyFinishDay_; }
    void SetEarlyFinishDay(int16_t day) { earlyFinishDay_ = day; }
    int16_t EarlyStartDay() const { return earlyStartDay_; }
    void SetEarlyStartDay(int16_t day) { earlyStartDay_ = day; }
    int16_t Duration() const { return duration_; }
    void SetDuration(int16_t days) { duration_ = days; }

    // Credits one worker-hour's output to a required skill while the task is in progress, and
    // completes the task once its work (and in defect mode 4 its defect pool) allows.
    void AccumulateEarnedValue(int16_t skillId, double hours);

    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int32_t State() const { return state_; }
    // Requests a transition; only forward moves (1 to 2, 1 or 2 to 3, 3 to 4) take effect.
    void SetState(int32_t requested);

    // 0 to 100 with two decimals; 100 once complete. Held down in defect mode 4 by the ratio of
    // the pool's release criterion to the defects it holds.
    double PercentComplete() const;

    std::string ClassName() const override { return "Task"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int16_t Today() const;
    double DefectPercent() const;

    TaskContext* project_ = nullptr;

    std::string id_;
    std::string name_;
    int32_t state_ = Waiting;
    int16_t duration_ = 0;
    int16_t earlyStartDay_ = 0;
    int16_t earlyFinishDay_ = 0;
    int16_t lateFinishDay_ = 0;
    int16_t lateStartDay_ = 0;
    int16_t float_ = 0;
    int16_t plannedEarlyStartDay_ = 0;
    int16_t plannedEarlyFinishDay_ = 0;
    int16_t plannedLateFinishDay_ = 0;
    int16_t plannedLateStartDay_ = 0;
    int16_t plannedFloat_ = 0;
    std::shared_ptr<qm::CARE> care_;
    int32_t defectMode_ = 0;
    std::string defectPool_;
    int32_t weeklyHoursWorked_ = 0;
    int32_t totalHoursWorked_ = 0;
    std::shared_ptr<TaskSkillSet> skills_ = std::make_shared<TaskSkillSet>();
    int16_t networkRow_ = 0;
    int16_t networkCol_ = 0;
    std::shared_ptr<TaskDelay> delay_ = std::make_shared<TaskDelay>();
};

}  // namespace qm
