#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Persistent.h"

namespace qm {

// The ids of a task text: every blank, tab and comma ends an id, so neighbouring separators, and
// one at either end, give empty ids; an empty text gives one empty id.
std::vector<std::string> SplitTaskIds(const std::string& text);

// One week's planned action of a resource-plan row: 0 none, 1 hire, 2 release, 3 work on the
// tasks listed in Task, 4 vacation.
class ResourcePlanAction : public Persistent {
public:
    // Action codes (`Action`).
    enum Code : int32_t { NoAction = 0, Hire = 1, Release = 2, WorkOnTasks = 3, Vacation = 4 };

    int32_t Action() const { return action_; }
    void SetAction(int32_t action) { action_ = action; }
    const std::string& Task() const { return task_; }
    // Stores the text and splits it into task ids at once.
    void SetTask(std::string task);
    int16_t WeekNum() const { return weekNum_; }
    void SetWeekNum(int16_t week) { weekNum_ = week; }

    // The number of task ids of a task action (at least 1); 0 for every other action.
    int16_t TaskCount() const;
    // The task id at `position` (from 1); empty beyond the last. Every blank, TAB and comma
    // ends an id, so neighbouring separators give empty ids.
    std::string TaskItem(int16_t position) const;
    // The grid text: "Hire", "Release", the task text, "Vac", or empty.
    std::string AsText() const;

    std::string ClassName() const override { return "ResourcePlanAction"; }
    void WriteProperties(Archive& archive) const override;
    // Stores Task without splitting it; the ids are split when first asked for.
    void ReadProperties(Archive& archive, float version) override;

private:
    const std::vector<std::string>& TaskIds() const;

    int32_t action_ = 0;
    std::string task_;
    int16_t weekNum_ = 0;
    mutable std::vector<std::string> taskIds_;
};

}  // namespace qm
