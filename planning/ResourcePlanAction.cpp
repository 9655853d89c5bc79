/*
 * Holds one week's action of a resource-plan row and splits its task text into ids. SetTask splits
 * at once. ReadProperties clears the cached ids, so TaskIds splits on first use. TaskCount and
 * TaskItem read the ids through that cache.
 */
#include "planning/ResourcePlanAction.h"

#include "runtime/Archive.h"
#include "runtime/Numeric.h"

namespace qm {

std::vector<std::string> SplitTaskIds(const std::string& text) {
    // Starting with one empty id makes an empty text give one empty id, and each separator opens a
    // new id: "A, B" gives "A", "" and "B".
    std::vector<std::string> ids(1);
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == ',')
            ids.emplace_back();
        else
            ids.back() += c;
    }
    return ids;
}

void ResourcePlanAction::SetTask(std::string task) {
    task_ = std::move(task);
    taskIds_ = SplitTaskIds(task_);
}

const std::vector<std::string>& ResourcePlanAction::TaskIds() const {
    // An empty cache can only mean not yet split, because a split always yields at least one id.
    if (taskIds_.empty()) taskIds_ = SplitTaskIds(task_);
    return taskIds_;
}

int16_t ResourcePlanAction::TaskCount() const {
    // Only a task action counts its ids; CheckedInt16 narrows the size.
    return action_ == WorkOnTasks ? CheckedInt16(static_cast<int64_t>(TaskIds().size())) : int16_t{0};
}

std::string ResourcePlanAction::TaskItem(int16_t position) const {
    const auto& ids = TaskIds();
    // Positions run from 1, so position 1 reads ids[0]; 0, negatives and positions past the end
    // give empty text.
    return position >= 1 && static_cast<size_t>(position) <= ids.size() ? ids[static_cast<size_t>(position - 1)]
                                                                        : std::string();
}

std::string ResourcePlanAction::AsText() const {
    switch (action_) {
    case Hire: return "Hire";
    case Release: return "Release";
    case WorkOnTasks: return task_;
    case Vacation: return "Vac";
    default: return {};
    }
}

void ResourcePlanAction::WriteProperties(Archive& archive) const {
    archive.WriteProperty(action_);
    archive.WriteProperty(task_);
    archive.WriteProperty(weekNum_);
}

void ResourcePlanAction::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(action_);
    archive.ReadProperty(task_);
    archive.ReadProperty(weekNum_, "WeekNum");
    // Dropping the old ids makes TaskIds split the newly read text.
    taskIds_.clear();
}

}  // namespace qm
