#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "project/WBS_Node.h"
#include "runtime/ObjectList.h"

namespace qm {

class ScenarioDatabase;
class ScenarioFields;
class ScenarioRow;
class WBS_DataEntry;

// A node of the budget tree: groups entries and other collectors. Its amounts are never
// stored; they are summed over the children each time they are read, in single precision.
// Its children, collectors and entries, are its list members.
class WBS_Collector : public WBS_Node, public ObjectList<WBS_Node> {
public:
    int32_t Id() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    const std::string& Descriptor() const override { return descriptor_; }
    void SetDescriptor(std::string descriptor) { descriptor_ = std::move(descriptor); }

    double Budget() const override;
    double PlanBudget() const override;
    double SpentBudget() const override;
    // The total as Budget, PlanBudget or SpentBudget gives it; none when a single cannot hold it
    // (a sum past about 3.4E+38 either way, or no number).
    std::optional<double> HeldTotal(double (WBS_Node::*amount)() const) const;
    // What the entries of the subtree add up to in double precision, unrounded: the side and size
    // of a total that a single cannot hold.
    double ExactTotal(double (WBS_Node::*amount)() const) const;
    // A total of the subtree that a single cannot hold: the "Approved Budget", "Plan Budget" or
    // "Spent Budget" of the lowest collector whose total fails while its own collectors' hold.
    struct UnheldTotal {
        std::string column;
        const WBS_Collector* collector = nullptr;
        double (WBS_Node::*amount)() const = nullptr;
    };
    std::optional<UnheldTotal> FindUnheldTotal() const;
    // Locks every entry of the subtree.
    void LockPlanBudget() override;
    int16_t LineItemCount() const override;

    // True when any entry of the subtree has a plan budget of exactly 0, whatever its kind or lock.
    bool AreUnplannedItems() const;
    // The collector of this subtree with that id, depth first, this one first; nullptr when none.
    WBS_Collector* GetParent(int32_t id);
    // The first entry, depth first, of that kind whose task id equals `taskId` exactly
    // (case counts); nullptr when none.
    WBS_DataEntry* FindDataEntry(int32_t kind, const std::string& taskId) const;
    // Visits every entry of the subtree in the order FindDataEntry searches them.
    void ForEachDataEntry(const std::function<void(WBS_DataEntry&)>& visit) const;
    // Visits this collector and every collector below it, depth first.
    void ForEachCollector(const std::function<void(const WBS_Collector&)>& visit) const;

    // Fills this root from tables WBS and WBS_DE: collectors in table order (a parent row before
    // its children), then the entries whose DeferLoad is False. The rows held back are read too,
    // and every entry counts towards the bounds of BudgetBounds.h (its approved budget, and what its
    // line may plan): a row past them, which the totals would fail on later, is refused now, named.
    void LoadFromDatabase(ScenarioDatabase& database);
    // Adds the entry of one WBS_DE row under the collector its Parent names (deferred tasks
    // use this for the row of the task they add).
    void LoadWBS_DataEntry(const ScenarioRow& row);

    std::string ClassName() const override { return "WBS_Collector"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    double Total(double (WBS_Node::*amount)() const) const;
    // The collector a row's Parent names; raises object not set (91) naming the table, the row
    // and its Parent when none.
    WBS_Collector& ParentOf(const ScenarioFields& fields, const std::string& descriptor);
    // The entry of one WBS_DE row, with the collector it goes under.
    std::pair<std::shared_ptr<WBS_DataEntry>, WBS_Collector*> EntryOfRow(const ScenarioRow& row);

    int32_t id_ = 0;
    std::string descriptor_;
};

}  // namespace qm
