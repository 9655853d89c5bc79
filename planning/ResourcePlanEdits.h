#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class ResourcePlan;
class ResourcePlanAction;
class ResourcePlanContext;
class ResourcePlanLineItem;
class Resources;

// The edits of the Resources tab, by plan row (from 1; grid row r shows plan row r). An edit
// that raises the labour of a task the row works on past 32 bits, priced from the project's
// skills and pool, is refused, as a plan file bringing it is, since no budget line could price
// it: the row is left as it was and the refusal's text, naming the task and the bound, is
// returned for the window to show. An edit that lowers a task's labour or leaves it is made,
// whatever the sum (a rule may have raised a rate since it was planned), and so is one whose
// task a row that cannot be priced also lists: that task's budget line tells of the row.

// The title the windows show a refused edit under.
inline constexpr const char* kPlanEditRefusalTitle = "Resource Plan";

// Gives plan row `row` the skill; a row past the plan's end appends a new row with it.
[[nodiscard]] std::optional<std::string> SetRowSkill(ResourcePlan& plan, int32_t row, int16_t skillId,
                                                     const ResourcePlanContext& project);

// Names the worker on plan row `row`; an empty name leaves the row without one.
[[nodiscard]] std::optional<std::string> SetRowWorker(ResourcePlan& plan, int32_t row, const std::string& name,
                                                      const ResourcePlanContext& project);

// The workers a row may name, in pool order: those whose skill is the row's skill, except
// workers that other rows name.
std::vector<std::string> WorkerChoices(const ResourcePlan& plan, int32_t row, const Resources& pool);

// The week cell dialog's caption: "skill  (worker) : Week 3", or "skill : Week 3" for a row
// without a worker.
std::string WeekCellCaption(const std::string& skillName, const std::string& workerName, int16_t week);

// One week's action of a row while the cell dialog edits it. The dialog starts from the week's
// action, or for a week without one from nothing, or from the task action of the week before
// (its task text copied). Only Apply changes the row, so a dialog closed without OK leaves it
// as it was.
class WeekCellEdit {
public:
    WeekCellEdit(ResourcePlanLineItem& row, int16_t week);

    int32_t StartCode() const { return startCode_; }
    const std::string& StartTask() const { return startTask_; }

    // Stores the choice: the action code and, for a task action, its task text (emptied for any
    // other code). A week without an action gets one, also for code 0.
    void Apply(int32_t code, const std::string& taskText);
    // The same in `plan`, which holds the row, refused as the tab's edits are.
    [[nodiscard]] std::optional<std::string> Apply(int32_t code, const std::string& taskText, const ResourcePlan& plan,
                                                   const ResourcePlanContext& project);

private:
    ResourcePlanLineItem& row_;
    int16_t week_;
    std::shared_ptr<ResourcePlanAction> existing_;
    int32_t startCode_ = 0;
    std::string startTask_;
};

}  // namespace qm
