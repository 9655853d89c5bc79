#pragma once

#include <cstdint>
#include <string>

#include "project/WBS_Node.h"

namespace qm {

// A leaf of the budget tree: what one kind of spending (and, for kind 0, one task's labour) is
// approved, planned and has spent. Once locked its plan budget no longer changes.
class WBS_DataEntry : public WBS_Node {
public:
    // What an entry's money is for (`Kind`); entries of the kinds but labour have no task id.
    enum Kinds : int32_t {
        Labor = 0,
        Training = 1,
        StakeholderRelations = 2,
        Contingency = 3,
        PlannedItem = 4,
        Recognition = 5,
    };

    int32_t Kind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    const std::string& Descriptor() const override { return descriptor_; }
    void SetDescriptor(std::string descriptor) { descriptor_ = std::move(descriptor); }
    double Budget() const override { return budget_; }
    void SetBudget(double budget) { budget_ = budget; }
    double PlanBudget() const override { return planBudget_; }
    // Ignored without a word once the entry is locked.
    void SetPlanBudget(double planBudget);
    double SpentBudget() const override { return spentBudget_; }
    void SetSpentBudget(double spentBudget) { spentBudget_ = spentBudget; }
    const std::string& TaskId() const { return taskId_; }
    void SetTaskId(std::string taskId) { taskId_ = std::move(taskId); }

    void LockPlanBudget() override { locked_ = true; }
    bool IsLocked() const { return locked_; }
    int16_t LineItemCount() const override { return 1; }

    std::string ClassName() const override { return "WBS_DataEntry"; }
    // Version 2.0 added the lock flag at the end of the record.
    float Version() const override { return 2.0f; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int32_t kind_ = 0;
    std::string descriptor_;
    double budget_ = 0.0;
    std::string taskId_;
    double planBudget_ = 0.0;
    double spentBudget_ = 0.0;
    bool locked_ = false;
};

}  // namespace qm
