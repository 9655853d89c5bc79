#include "planning/BudgetPlan.h"

#include <cmath>

#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Numeric.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

bool IsCollector(const WBS_Node& node) { return node.ClassName() == "WBS_Collector"; }

double PlanBudgetOf(const WBS_DataEntry& leaf, const PlanBudgetSources& sources) {
    switch (leaf.Kind()) {
    case WBS_DataEntry::Labor: return sources.labourCost(leaf.TaskId());
    case WBS_DataEntry::Training: return sources.educationCost();
    case WBS_DataEntry::StakeholderRelations: return sources.stakeholderCost();
    case WBS_DataEntry::Contingency: return sources.contingencyCost();
    case WBS_DataEntry::Recognition: return leaf.PlanBudget();
    default: return leaf.Budget();
    }
}

std::string Dollars(double amount) { return "$" + NumberToText(amount); }

void List(const WBS_Node& item, int level, std::vector<BudgetLine>& lines) {
    BudgetLine line;
    line.node = &item;
    line.isCollector = IsCollector(item);
    line.texts[0] = std::string(static_cast<size_t>(5 * level), ' ') + item.Descriptor();
    if (!line.isCollector) line.texts[1] = static_cast<const WBS_DataEntry&>(item).TaskId();
    line.texts[2] = Dollars(item.Budget());
    line.texts[3] = Dollars(RoundHalfEven(item.PlanBudget(), 2));
    line.texts[4] = Dollars(item.SpentBudget());
    lines.push_back(std::move(line));
    if (IsCollector(item))
        for (const auto& child : static_cast<const WBS_Collector&>(item)) List(*child, level + 1, lines);
}

}  // namespace

void CalculatePlanBudget(WBS_Node& item, const PlanBudgetSources& sources) {
    if (IsCollector(item)) {
        for (const auto& child : static_cast<WBS_Collector&>(item)) CalculatePlanBudget(*child, sources);
        return;
    }
    auto& leaf = static_cast<WBS_DataEntry&>(item);
    if (!leaf.IsLocked()) leaf.SetPlanBudget(PlanBudgetOf(leaf, sources));
}

std::vector<BudgetLine> ListBudgetItems(const WBS_Collector& root) {
    std::vector<BudgetLine> lines;
    List(root, 0, lines);
    return lines;
}

WBS_DataEntry* RecognitionEntry(const WBS_Collector& root) {
    return root.FindDataEntry(WBS_DataEntry::Recognition, "");
}

bool RecognitionValid(const std::string& text) {
    double number = 0;
    return TextToNumber(text, number) && std::isfinite(number) && LeadingNumber(text) >= 0;
}

std::optional<double> RecognitionAmount(const std::string& text) {
    if (!RecognitionValid(text)) return std::nullopt;
    double number = 0;
    TextToNumber(text, number);
    return RoundHalfEven(number);
}

}  // namespace qm
