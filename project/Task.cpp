#include "project/Task.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "project/Defects.h"
#include "project/RunLimit.h"
#include "project/ScheduleLimit.h"
#include "project/TaskReader.h"
#include "runtime/Archive.h"
#include "runtime/Common.h"
#include "runtime/Numeric.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

void Task::DelayTask(int16_t startDay, double days, const std::string& reason) {
    double length = RoundHalfEven(days);
    const double lastDay = startDay + length;
    if (!(lastDay <= kLastScheduleDay)) {
        // Only a task under way is asked about its delay. One that is done never runs again, and
        // one not yet started may be released by a later delay before it starts: held to the last
        // day, either is held on every day there is.
        if (state_ == InProgress)
            throw RunLimitReached("Task " + id_ + " would be delayed until " + PastTheLastDay(lastDay), "Task");
        length = kLastScheduleDay - startDay;
    }
    delay_->SetStartDay(startDay);
    // Any length that ends the delay before its start day delays nothing from that day on.
    delay_->SetDuration(static_cast<int16_t>(std::max(length, -1.0 - startDay)));
    delay_->SetReason(reason);
}

std::string Task::Description() const {
    std::vector<ScenarioRow> rows = OpenScenarioDatabase()->ReadWhere("Tasks", "Id", Variant(id_));
    return rows.empty() ? std::string() : TaskDescription(rows.front());
}

namespace {

// One more, staying at the largest count once there.
int32_t CountedOnce(int32_t count) { return count == std::numeric_limits<int32_t>::max() ? count : count + 1; }

// The count as the session file's 16-bit field takes it: at most 32767.
int16_t Stored16(int32_t count) {
    return static_cast<int16_t>(std::clamp<int32_t>(count, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

}  // namespace

void Task::CountHourWorked() {
    totalHoursWorked_ = CountedOnce(totalHoursWorked_);
    weeklyHoursWorked_ = CountedOnce(weeklyHoursWorked_);
}

void Task::SetBaseline() {
    plannedEarlyStartDay_ = earlyStartDay_;
    plannedEarlyFinishDay_ = earlyFinishDay_;
    plannedLateFinishDay_ = lateFinishDay_;
    plannedLateStartDay_ = lateStartDay_;
    plannedFloat_ = float_;
}

int16_t Task::Today() const {
    if (!project_) Raise(ErrorNumber::ObjectNotSet, "Task", "Task " + id_ + " is not part of a project.");
    return project_->CalendarTime();
}

void Task::SetState(int32_t requested) {
    switch (requested) {
    case Ready:
        if (state_ == Waiting) state_ = Ready;
        break;
    case InProgress:
        if (state_ == Waiting || state_ == Ready) {
            earlyStartDay_ = Today();
            state_ = InProgress;
        }
        break;
    case Complete:
        if (state_ == InProgress) state_ = Complete;
        break;
    default:
        break;
    }
}

void Task::AccumulateEarnedValue(int16_t skillId, double hours) {
    if (state_ != InProgress) return;
    skills_->AccumulateEarnedValue(skillId, hours);
    bool done = defectMode_ == 4 ? PercentComplete() == 100.0 : EarnedValue() >= Effort();
    if (!done) return;
    int16_t today = Today();
    state_ = Complete;
    earlyFinishDay_ = today;
    duration_ = SubInt16(earlyFinishDay_, earlyStartDay_);
}

double Task::PercentComplete() const {
    if (state_ == Complete) return 100.0;
    // A task that requires no work has earned all of it once it is under way.
    double effort = Effort();
    double percent = effort != 0 ? RoundHalfEven(EarnedValue() / effort * 100.0, 2)
                     : state_ == InProgress ? 100.0
                                            : 0.0;
    // Work that went backwards (a worker whose motivation fell below zero) leaves the task at 0 %:
    // the critical path finishes it from there, never past its whole duration from today.
    percent = std::clamp(percent, 0.0, 100.0);
    if (defectMode_ != 4) return percent;
    double defectPercent = DefectPercent();
    return defectPercent < percent ? defectPercent : percent;
}

double Task::DefectPercent() const {
    if (!project_ || !project_->Defects())
        Raise(ErrorNumber::ObjectNotSet, "Task", "Task " + id_ + " has no defect pools to read.");
    const qm::Defects& defects = *project_->Defects();
    double count = defects.DefectCount(defectPool_);
    double percent = count > 0 ? RoundHalfEven(defects.ReleaseCriteria(defectPool_) / count * 100.0, 2) : 100.0;
    // A criterion below zero allows fewer than no defects: the pool holds the task at 0 %, never below.
    return std::clamp(percent, 0.0, 100.0);
}

void Task::WriteProperties(Archive& archive) const {
    archive.WriteProperty(id_);
    archive.WriteProperty(name_);
    archive.WriteProperty(state_);
    for (int16_t value : {duration_, earlyStartDay_, earlyFinishDay_, lateFinishDay_, lateStartDay_, float_,
                          plannedEarlyStartDay_, plannedEarlyFinishDay_, plannedLateFinishDay_, plannedLateStartDay_,
                          plannedFloat_})
        archive.WriteProperty(value);
    // A task built without a role mix is saved with an empty one rather than failing the save.
    archive.WriteObject(care_ ? *care_ : qm::CARE());
    archive.WriteProperty(defectMode_);
    archive.WriteProperty(defectPool_);
    archive.WriteProperty(Stored16(weeklyHoursWorked_));
    archive.WriteProperty(Stored16(totalHoursWorked_));
    archive.WriteObject(*skills_);
    archive.WriteProperty(networkRow_);
    archive.WriteProperty(networkCol_);
    archive.WriteObject(*delay_);
}

void Task::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(id_);
    archive.ReadProperty(name_);
    archive.ReadProperty(state_);
    for (int16_t* value : {&duration_, &earlyStartDay_, &earlyFinishDay_, &lateFinishDay_, &lateStartDay_, &float_,
                           &plannedEarlyStartDay_, &plannedEarlyFinishDay_, &plannedLateFinishDay_,
                           &plannedLateStartDay_, &plannedFloat_})
        archive.ReadProperty(*value);
    care_ = std::make_shared<qm::CARE>();
    archive.ReadObject(*care_);
    archive.ReadProperty(defectMode_);
    archive.ReadProperty(defectPool_);
    for (int32_t* count : {&weeklyHoursWorked_, &totalHoursWorked_}) {
        int16_t stored = 0;
        archive.ReadProperty(stored);
        *count = stored;
    }
    skills_ = std::make_shared<TaskSkillSet>();
    archive.ReadObject(*skills_);
    archive.ReadProperty(networkRow_);
    archive.ReadProperty(networkCol_);
    archive.ReadObject(*delay_);
}

}  // namespace qm
