/*
 * Keeps one staff member's state and moves it through the archive. Every slot edit, and each load,
 * calls SlotsChanged, which drops the positions SlotPositions resolved against a task table and
 * stamps a new slot version, also published for all workers. HoursOnTaskEntry remembers its last
 * look-up while the table's membership stamp holds. Training benefits and attendances are keyed by
 * the decimal text of a course id or a day. WriteProperties and ReadProperties must visit the
 * fields in the same order.
 */
#include "workforce/Worker.h"

#include <atomic>

#include "project/CARE.h"
#include "project/Skill.h"
#include "runtime/Archive.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "runtime/TextCompare.h"
#include "runtime/Variant.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/TrainingClass.h"

namespace qm {

namespace {

// The count goes first so that ReadCountedList knows how many objects follow.
template <typename Holder>
void WriteCountedList(Archive& archive, const Collection<std::shared_ptr<Holder>>& list) {
    archive.WriteProperty(list.Count());
    for (const auto& member : list) archive.WriteObject(*member);
}

// Members come back under their own `Key`, which is how keyed tables regain their keys.
template <typename Holder>
void ReadCountedList(Archive& archive, Collection<std::shared_ptr<Holder>>& list) {
    int32_t count = 0;
    archive.ReadProperty(count);
    for (int32_t i = 0; i < count; ++i) {
        auto member = std::make_shared<Holder>();
        archive.ReadObject(*member);
        list.Add(member, member->Key());
    }
}

// Raises instead of writing, so a worker without a skill or a role mix cannot be saved.
template <typename T>
void WriteOwnedObject(Archive& archive, const std::shared_ptr<T>& object, const char* what) {
    if (!object) Raise(ErrorNumber::ObjectNotSet, "Worker", std::string("The worker has no ") + what + ".");
    archive.WriteObject(*object);
}

}  // namespace

// The attendance history exists from construction, which lets the write and the read dereference
// it without a check.
Worker::Worker() : attendanceHistory_(std::make_shared<qm::AttendanceHistory>()) {}

Worker::~Worker() = default;

int16_t Worker::HourlyCost() const { return ToInt16(weeklyCost_ / 40.0); }

void Worker::SetTaskAssignment(int16_t slot, std::string taskId) {
    // A slot number outside 1 to 3 returns here, before the slot version changes.
    if (slot < 1 || slot > 3) return;
    taskAssignment_[slot - 1] = std::move(taskId);
    SlotsChanged();
}

std::string Worker::TaskAssignment(int16_t slot) const {
    return slot >= 1 && slot <= 3 ? taskAssignment_[slot - 1] : std::string();
}

bool Worker::IsAssignedToTask(const std::string& taskId) const {
    for (const auto& slot : taskAssignment_)
        if (EqualsNoCase(slot, taskId)) return true;
    return false;
}

bool Worker::RemoveTaskAssignment(const std::string& taskId) {
    // A free slot is empty, so an empty id would match it for ever.
    if (taskId.empty()) return false;
    bool removed = false;
    auto& slots = taskAssignment_;
    // Each pass clears one match: {A, B, A} loses A in two passes, becoming {B, A, ""} and then
    // {B, "", ""}. A match only in slot 3 takes neither branch and is cleared below.
    while (IsAssignedToTask(taskId)) {
        if (EqualsNoCase(slots[0], taskId)) {
            slots[0] = slots[1];
            slots[1] = slots[2];
        } else if (EqualsNoCase(slots[1], taskId)) {
            slots[1] = slots[2];
        }
        // After a shift slot 3 still duplicates slot 2, so it is emptied whichever branch ran.
        slots[2].clear();
        removed = true;
    }
    if (removed) SlotsChanged();
    return removed;
}

bool Worker::IsAssignedATask() const {
    for (const auto& slot : taskAssignment_)
        if (!slot.empty()) return true;
    return false;
}

const std::array<int32_t, 3>& Worker::SlotPositions(const Collection<std::shared_ptr<Task>>& tasks) const {
    // SlotsChanged zeroes the stored stamp, so after a slot edit this compares unequal and
    // resolves again even when the task membership is unchanged.
    if (slotPositionsStamp_ != tasks.MembershipStamp()) {
        for (size_t slot = 0; slot < taskAssignment_.size(); ++slot)
            slotPositions_[slot] = taskAssignment_[slot].empty() ? 0 : tasks.PositionOf(taskAssignment_[slot]);
        slotPositionsStamp_ = tasks.MembershipStamp();
    }
    return slotPositions_;
}

namespace {

// Shared by all workers; only the number itself is read from it, so its loads and stores use
// relaxed order.
std::atomic<uint64_t> latestSlotsVersion{0};

}  // namespace

void Worker::SlotsChanged() {
    // Zero marks the positions resolved by SlotPositions as stale.
    slotPositionsStamp_ = 0;
    slotsVersion_ = NewMembershipStamp();
    latestSlotsVersion.store(slotsVersion_, std::memory_order_relaxed);
}

uint64_t Worker::LatestSlotsVersion() { return latestSlotsVersion.load(std::memory_order_relaxed); }

// The range covers OnProject, Resigned and both leaving codes; OnVacation and Gone lie outside it.
bool Worker::IsOnProject() const { return status_ >= OnProject && status_ <= LeavesIn1Week; }

IntObject& Worker::HoursOnTaskEntry(const std::string& taskId) {
    // Same task, and no entry added or removed since, so the stored position still names its
    // entry; an empty id never takes this path.
    if (!taskId.empty() && lastHoursStamp_ == hoursOnTask_.MembershipStamp() && lastHoursTask_ == taskId)
        return *hoursOnTask_.Item(lastHoursPosition_);
    int32_t position = taskId.empty() ? 0 : hoursOnTask_.PositionOf(taskId);
    if (position == 0) {
        auto entry = std::make_shared<IntObject>();
        entry->SetKey(taskId);
        hoursOnTask_.Add(std::move(entry), taskId);
        // The new entry lands last and positions count from 1, so its position is the count.
        position = hoursOnTask_.Count();
    }
    lastHoursTask_ = taskId;
    lastHoursPosition_ = position;
    // Read after any Add, so the stamp matches the grown table.
    lastHoursStamp_ = hoursOnTask_.MembershipStamp();
    return *hoursOnTask_.Item(position);
}

int16_t Worker::HoursOnTask(const std::string& taskId) { return HoursOnTaskEntry(taskId).Value(); }

void Worker::SetHoursOnTask(const std::string& taskId, int16_t hours) { HoursOnTaskEntry(taskId).SetValue(hours); }

double Worker::TrainingBenefit(int16_t courseId) const {
    // Course 12, for instance, is looked up under the key "12".
    std::string key = std::to_string(courseId);
    return trainingBenefit_.Contains(key) ? trainingBenefit_.Item(key)->Value() : 1.0;
}

void Worker::SetTrainingBenefit(int16_t courseId, double value) {
    auto entry = std::make_shared<DblObject>();
    entry->SetValue(value);
    entry->SetKey(std::to_string(courseId));
    trainingBenefit_.Add(entry, entry->Key());
}

void Worker::AttendTraining(const TrainingClass& course, int16_t day) {
    auto entry = std::make_shared<IntObject>();
    entry->SetValue(CheckedInt16(course.Id()));
    entry->SetKey(std::to_string(day));
    attendedTraining_.Add(entry, entry->Key());
}

bool Worker::AttendedTraining(int16_t courseId, int16_t& day) const {
    // Entries are scanned in insertion order, so with course 0 the first attendance recorded wins;
    // its day is parsed back from the key text.
    for (const auto& entry : attendedTraining_) {
        if (courseId == 0 || entry->Value() == courseId) {
            day = Variant(entry->Key()).ToInt16();
            return true;
        }
    }
    return false;
}

// The archive is positional: each field must be read back at the same place in ReadProperties. The
// slots go without a count, as there are always three.
void Worker::WriteProperties(Archive& archive) const {
    archive.WriteProperty(name_);
    archive.WriteProperty(title_);
    archive.WriteProperty(status_);
    for (const auto& slot : taskAssignment_) archive.WriteProperty(slot);
    archive.WriteProperty(response_);
    WriteOwnedObject(archive, skill_, "skill");
    archive.WriteProperty(hoursRemaining_);
    WriteCountedList(archive, hoursOnTask_);
    archive.WriteProperty(hoursOvertime_);
    archive.WriteProperty(weeklyCost_);
    WriteOwnedObject(archive, care_, "role mix");
    archive.WriteProperty(morale_);
    archive.WriteProperty(energy_);
    archive.WriteProperty(mutualTrust_);
    archive.WriteProperty(attendanceProbability_);
    archive.WriteProperty(mtgAttendanceProbability_);
    archive.WriteProperty(isAbsent_);
    archive.WriteProperty(isAbsentMtg_);
    archive.WriteObject(overtimeHistory_);
    archive.WriteProperty(overtimeTolerance_);
    archive.WriteProperty(otEnergyImpact_);
    archive.WriteProperty(otMoraleImpact_);
    WriteCountedList(archive, trainingBenefit_);
    WriteCountedList(archive, attendedTraining_);
    archive.WriteObject(training_);
    archive.WriteProperty(projectKnowledge_);
    archive.WriteProperty(weeklyHoursWorked_);
    archive.WriteProperty(availability_);
    archive.WriteObject(*attendanceHistory_);
}

// The version is not consulted; every archive is read in one layout.
void Worker::ReadProperties(Archive& archive, float /*version*/) {
    archive.ReadProperty(name_);
    archive.ReadProperty(title_);
    archive.ReadProperty(status_);
    for (auto& slot : taskAssignment_) archive.ReadProperty(slot);
    // The slots were set directly, so the cached positions and the version from before the load
    // are dropped here.
    SlotsChanged();
    archive.ReadProperty(response_);
    // A fresh skill and role mix are built on each load, replacing any held before.
    skill_ = std::make_shared<qm::Skill>();
    archive.ReadObject(*skill_);
    archive.ReadProperty(hoursRemaining_);
    ReadCountedList(archive, hoursOnTask_);
    archive.ReadProperty(hoursOvertime_);
    archive.ReadProperty(weeklyCost_);
    care_ = std::make_shared<qm::CARE>();
    archive.ReadObject(*care_);
    archive.ReadProperty(morale_);
    archive.ReadProperty(energy_);
    archive.ReadProperty(mutualTrust_);
    archive.ReadProperty(attendanceProbability_);
    archive.ReadProperty(mtgAttendanceProbability_);
    archive.ReadProperty(isAbsent_);
    archive.ReadProperty(isAbsentMtg_);
    archive.ReadObject(overtimeHistory_);
    archive.ReadProperty(overtimeTolerance_);
    archive.ReadProperty(otEnergyImpact_);
    archive.ReadProperty(otMoraleImpact_);
    ReadCountedList(archive, trainingBenefit_);
    ReadCountedList(archive, attendedTraining_);
    archive.ReadObject(training_);
    archive.ReadProperty(projectKnowledge_);
    archive.ReadProperty(weeklyHoursWorked_);
    archive.ReadCheckedProperty(availability_, "Availability");
    archive.ReadObject(*attendanceHistory_);
}

}  // namespace qm
