#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// One skill a task requires: the planned staffing, the planned hours of work (effort) and the
// hours earned so far, which never exceed the effort when written.
class TaskSkill : public Persistent {
public:
    const std::string& TaskId() const { return taskId_; }
    void SetTaskId(std::string taskId) { taskId_ = std::move(taskId); }
    int16_t SkillId() const { return skillId_; }
    void SetSkillId(int16_t skillId) { skillId_ = skillId; }
    double Effort() const { return effort_; }
    void SetEffort(double effort) { effort_ = effort; }
    double EarnedValue() const { return earnedValue_; }
    // Stores the value capped at the effort as it stands now.
    void SetEarnedValue(double earnedValue);
    double PlannedStaffing() const { return plannedStaffing_; }
    void SetPlannedStaffing(double staffing) { plannedStaffing_ = staffing; }

    std::string ClassName() const override { return "TaskSkill"; }
    void WriteProperties(Archive& archive) const override;
    // Values are restored as stored, without the cap.
    void ReadProperties(Archive& archive, float version) override;

private:
    std::string taskId_;
    int16_t skillId_ = 0;
    double effort_ = 0;
    double earnedValue_ = 0;
    double plannedStaffing_ = 0;
};

}  // namespace qm
