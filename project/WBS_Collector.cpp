#include "project/WBS_Collector.h"

#include <cmath>
#include <map>
#include <vector>

#include "project/BudgetBounds.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Archive.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

bool IsCollector(const WBS_Node& node) { return node.ClassName() == "WBS_Collector"; }

// How often the run can add each row of WBS_DE to the tree: once at load when its DeferLoad is
// False, and once more when a rule adds a held-back task whose first row it is, whatever its
// DeferLoad (Project::LoadDeferredTask). Any other held-back row, one with no TaskId among them,
// never joins the tree.
std::vector<int> TimesAdded(const std::vector<ScenarioRow>& entries, const std::vector<ScenarioRow>& tasks) {
    std::vector<int> times(entries.size(), 0);
    std::map<std::string, size_t> firstRowOfTask;
    for (size_t row = 0; row < entries.size(); ++row) {
        const ScenarioFields fields(entries[row], "WBS_DE");
        if (fields.IsFalse("DeferLoad")) times[row] = 1;
        if (!fields.IsNull("TaskId")) firstRowOfTask.emplace(fields.Text("TaskId"), row);
    }
    for (const ScenarioRow& task : tasks) {
        const ScenarioFields fields(task, "Tasks");
        // A task without an Id is the task loader's to refuse.
        if (fields.IsFalse("DeferLoad") || fields.IsNull("Id")) continue;
        if (const auto first = firstRowOfTask.find(fields.Text("Id")); first != firstRowOfTask.end())
            ++times[first->second];
    }
    return times;
}

}  // namespace

// Totals are carried as a single float that every addition rounds again, so a tree's totals
// have single precision at every level.
double WBS_Collector::Total(double (WBS_Node::*amount)() const) const {
    float total = 0.0f;
    for (const auto& child : *this) total = Variant(static_cast<double>(total) + ((*child).*amount)()).ToSingle();
    return total;
}

std::optional<double> WBS_Collector::HeldTotal(double (WBS_Node::*amount)() const) const {
    try {
        const double total = (this->*amount)();
        if (std::isfinite(total)) return total;
    } catch (const RuntimeError& error) {
        if (error.Number() != ErrorNumber::Overflow) throw;
    }
    return std::nullopt;
}

double WBS_Collector::ExactTotal(double (WBS_Node::*amount)() const) const {
    double sum = 0.0;
    for (const auto& child : *this)
        sum += IsCollector(*child) ? static_cast<const WBS_Collector&>(*child).ExactTotal(amount) : ((*child).*amount)();
    return sum;
}

std::optional<WBS_Collector::UnheldTotal> WBS_Collector::FindUnheldTotal() const {
    for (const auto& child : *this)
        if (IsCollector(*child))
            if (auto unheld = static_cast<const WBS_Collector&>(*child).FindUnheldTotal()) return unheld;
    const std::pair<const char*, double (WBS_Node::*)() const> totals[] = {
        {"Approved Budget", &WBS_Node::Budget}, {"Plan Budget", &WBS_Node::PlanBudget}, {"Spent Budget", &WBS_Node::SpentBudget}};
    for (const auto& [column, amount] : totals)
        if (!HeldTotal(amount)) return UnheldTotal{column, this, amount};
    return std::nullopt;
}

double WBS_Collector::Budget() const { return Total(&WBS_Node::Budget); }
double WBS_Collector::PlanBudget() const { return Total(&WBS_Node::PlanBudget); }
double WBS_Collector::SpentBudget() const { return Total(&WBS_Node::SpentBudget); }

void WBS_Collector::LockPlanBudget() {
    for (const auto& child : *this) child->LockPlanBudget();
}

int16_t WBS_Collector::LineItemCount() const {
    int16_t count = 1;
    for (const auto& child : *this) count = AddInt16(count, child->LineItemCount());
    return count;
}

bool WBS_Collector::AreUnplannedItems() const {
    for (const auto& child : *this) {
        if (IsCollector(*child)) {
            if (static_cast<const WBS_Collector&>(*child).AreUnplannedItems()) return true;
        } else if (child->PlanBudget() == 0.0) {
            return true;
        }
    }
    return false;
}

WBS_Collector* WBS_Collector::GetParent(int32_t id) {
    if (id_ == id) return this;
    for (const auto& child : *this) {
        if (!IsCollector(*child)) continue;
        if (WBS_Collector* found = static_cast<WBS_Collector&>(*child).GetParent(id)) return found;
    }
    return nullptr;
}

WBS_DataEntry* WBS_Collector::FindDataEntry(int32_t kind, const std::string& taskId) const {
    for (const auto& child : *this) {
        if (IsCollector(*child)) {
            if (WBS_DataEntry* found = static_cast<const WBS_Collector&>(*child).FindDataEntry(kind, taskId)) return found;
            continue;
        }
        auto& entry = static_cast<WBS_DataEntry&>(*child);
        if (entry.Kind() == kind && entry.TaskId() == taskId) return &entry;
    }
    return nullptr;
}

void WBS_Collector::ForEachDataEntry(const std::function<void(WBS_DataEntry&)>& visit) const {
    for (const auto& child : *this) {
        if (IsCollector(*child))
            static_cast<const WBS_Collector&>(*child).ForEachDataEntry(visit);
        else
            visit(static_cast<WBS_DataEntry&>(*child));
    }
}

void WBS_Collector::ForEachCollector(const std::function<void(const WBS_Collector&)>& visit) const {
    visit(*this);
    for (const auto& child : *this)
        if (IsCollector(*child)) static_cast<const WBS_Collector&>(*child).ForEachCollector(visit);
}

WBS_Collector& WBS_Collector::ParentOf(const ScenarioFields& fields, const std::string& descriptor) {
    const int32_t parentId = fields.Int32("Parent");
    WBS_Collector* parent = GetParent(parentId);
    if (!parent)
        fields.Refuse("Parent", ErrorNumber::ObjectNotSet,
                      "Budget row \"" + descriptor + "\" names parent " + std::to_string(parentId) +
                          ", which is not in the budget tree before it");
    return *parent;
}

void WBS_Collector::LoadFromDatabase(ScenarioDatabase& database) {
    const std::vector<ScenarioRow> collectors = database.ReadTable("WBS");
    // Rows name their parent by Id: of two collectors with one Id, the later could never be found.
    CheckKeysDiffer(collectors, "WBS", {{"Id", KeyRead::Int32}}, "each collector of the budget tree needs an Id of its own.");
    for (const ScenarioRow& row : collectors) {
        ScenarioFields fields(row, "WBS");
        if (!fields.IsNull("Parent") && fields.Double("Parent") == -1.0) {
            id_ = fields.Int32("Id");
            descriptor_ = fields.Text("Descriptor");
            continue;
        }
        auto collector = std::make_shared<WBS_Collector>();
        collector->SetId(fields.Int32("Id"));
        collector->SetDescriptor(fields.Text("Descriptor"));
        ParentOf(fields, collector->Descriptor()).Add(std::move(collector));
    }
    // Whichever entries a collector holds, in whatever order the run adds the held-back ones, each
    // sum along the way lies between what the negative budgets and what the positive ones add up
    // to, and no plan total exceeds what every line can plan at the most: each is held within the
    // bound that leaves the single-precision totals room (BudgetBounds.h). Each row counts as
    // often as the run can add it to the tree.
    const std::vector<ScenarioRow> entries = database.ReadTable("WBS_DE");
    const std::vector<int> times = TimesAdded(entries, database.ReadTable("Tasks"));
    double positive = 0.0;
    double negative = 0.0;
    double largestPlan = 0.0;
    bool recognitionCounted = false;
    const std::string bound = NumberToText(kLargestBudgetTotal);
    for (size_t at = 0; at < entries.size(); ++at) {
        const ScenarioRow& row = entries[at];
        ScenarioFields fields(row, "WBS_DE");
        auto [entry, parent] = EntryOfRow(row);
        (entry->Budget() < 0 ? negative : positive) += times[at] * entry->Budget();
        if (entry->Kind() != WBS_DataEntry::Recognition) {
            largestPlan += times[at] * LargestPlanBudget(entry->Kind(), entry->Budget());
        } else if (times[at] > 0 && entry->TaskId().empty() && !recognitionCounted) {
            // The Budget tab takes an amount for the first recognition line with no TaskId only;
            // every other recognition line plans 0.
            largestPlan += kLargestRecognition;
            recognitionCounted = true;
        }
        if (positive > kLargestBudgetTotal)
            fields.Refuse("Budget", ErrorNumber::Overflow,
                          "The budgets above 0 of the rows up to this one add up past " + bound +
                              ", the most a budget's total may hold");
        if (negative < -kLargestBudgetTotal)
            fields.Refuse("Budget", ErrorNumber::Overflow,
                          "The budgets below 0 of the rows up to this one add up past -" + bound +
                              ", the least a budget's total may hold");
        if (largestPlan > kLargestBudgetTotal)
            fields.Refuse("Budget", ErrorNumber::Overflow,
                          "The plan budgets of the rows up to this one may add up past " + bound +
                              ", the most a budget's total may hold: a contingency line may plan " +
                              NumberToText(kLargestContingencyPlan) + ", a recognition line " +
                              NumberToText(kLargestRecognition) + ", a planned item its approved budget");
        if (fields.IsFalse("DeferLoad")) parent->Add(std::move(entry));
    }
}

void WBS_Collector::LoadWBS_DataEntry(const ScenarioRow& row) {
    auto [entry, parent] = EntryOfRow(row);
    parent->Add(std::move(entry));
}

std::pair<std::shared_ptr<WBS_DataEntry>, WBS_Collector*> WBS_Collector::EntryOfRow(const ScenarioRow& row) {
    ScenarioFields fields(row, "WBS_DE");
    auto entry = std::make_shared<WBS_DataEntry>();
    entry->SetKind(fields.Int32("Kind"));
    entry->SetDescriptor(fields.Text("Descriptor"));
    entry->SetBudget(fields.Double("Budget"));
    entry->SetTaskId(fields.TextOrEmpty("TaskId"));
    WBS_Collector* parent = &ParentOf(fields, entry->Descriptor());
    return {std::move(entry), parent};
}

void WBS_Collector::WriteProperties(Archive& archive) const {
    archive.WriteProperty(id_);
    archive.WriteProperty(descriptor_);
    WriteMembers(archive);
}

void WBS_Collector::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(id_);
    archive.ReadProperty(descriptor_);
    ReadMembers(archive);
}

}  // namespace qm
