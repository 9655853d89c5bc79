#include "planning/BudgetPlan.h"

#include <cmath>

#include "project/BudgetBounds.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/TitledError.h"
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

std::string PastTheLimit(double side) { return side < 0 ? "<-$3.4E+38" : ">$3.4E+38"; }

// A leaf's amount as stored; a collector's total as the single it is summed in, or, when a single
// cannot hold it, the limit it goes past. A leaf's amount summed past a double's range (a
// contingency line over risks an earlier program took) reads as past that limit too. The plan
// budget shows to the cent.
std::string AmountText(const WBS_Node& item, double (WBS_Node::*amount)() const, bool toCents) {
    double value = 0.0;
    if (!IsCollector(item)) {
        value = (item.*amount)();
        if (!std::isfinite(value)) return PastTheLimit(value);
    } else if (const std::optional<double> total = static_cast<const WBS_Collector&>(item).HeldTotal(amount)) {
        value = ShortestDecimal(static_cast<float>(*total));
    } else {
        return PastTheLimit(static_cast<const WBS_Collector&>(item).ExactTotal(amount));
    }
    return Dollars(toCents ? RoundHalfEven(value, 2) : value);
}

void List(const WBS_Node& item, int level, std::vector<BudgetLine>& lines) {
    BudgetLine line;
    line.node = &item;
    line.isCollector = IsCollector(item);
    line.texts[0] = std::string(static_cast<size_t>(5 * level), ' ') + item.Descriptor();
    if (!line.isCollector) line.texts[1] = static_cast<const WBS_DataEntry&>(item).TaskId();
    line.texts[2] = AmountText(item, &WBS_Node::Budget, false);
    line.texts[3] = AmountText(item, &WBS_Node::PlanBudget, true);
    line.texts[4] = AmountText(item, &WBS_Node::SpentBudget, false);
    lines.push_back(std::move(line));
    if (IsCollector(item))
        for (const auto& child : static_cast<const WBS_Collector&>(item)) List(*child, level + 1, lines);
}

// The line as the learner is told of it: its caption, and for a labour line its task.
std::string LineName(const WBS_DataEntry& leaf) {
    std::string name = "The budget line \"" + leaf.Descriptor() + "\"";
    if (leaf.Kind() == WBS_DataEntry::Labor) name += " (task " + leaf.TaskId() + ")";
    return name;
}

// Prices every unlocked leaf below `item`: `priced` gets each leaf priced and its figure,
// `failed` each leaf that cannot be priced and why.
template <class Priced, class Failed>
void PriceUnlockedLeaves(WBS_Node& item, const PlanBudgetSources& sources, Priced& priced, Failed& failed) {
    if (IsCollector(item)) {
        for (const auto& child : static_cast<WBS_Collector&>(item)) PriceUnlockedLeaves(*child, sources, priced, failed);
        return;
    }
    auto& leaf = static_cast<WBS_DataEntry&>(item);
    if (leaf.IsLocked()) return;
    double figure = 0;
    try {
        figure = PlanBudgetOf(leaf, sources);
    } catch (const RuntimeError& error) {
        failed(leaf, error);
        return;
    }
    priced(leaf, figure);
}

}  // namespace

// A line that cannot be priced plans nothing, rather than a figure of a plan since changed, so
// the week's check still finds the budget plan incomplete and the week that locks it says so;
// the lines after it are priced all the same.
void CalculatePlanBudget(WBS_Node& item, const PlanBudgetSources& sources) {
    std::optional<RuntimeError> failure;
    auto priced = [](WBS_DataEntry& leaf, double figure) { leaf.SetPlanBudget(figure); };
    auto failed = [&](WBS_DataEntry& leaf, const RuntimeError& error) {
        leaf.SetPlanBudget(0.0);
        const std::string told = LineName(leaf) + " could not be priced and plans $0. " + error.Description();
        // The next failure is made whole before it replaces the one it adds to: emplace would
        // end the old one first, and read its source after that.
        if (!failure)
            failure.emplace(error.Number(), told, error.Source());
        else
            failure = RuntimeError(failure->Number(), failure->Description() + "\r\n" + told, failure->Source());
    };
    PriceUnlockedLeaves(item, sources, priced, failed);
    if (failure) throw TitledError(kBudgetPlanTitle, *failure);
}

std::vector<std::string> UnpricedLines(WBS_Node& item, const PlanBudgetSources& sources) {
    std::vector<std::string> told;
    auto priced = [](WBS_DataEntry&, double) {};
    auto failed = [&](WBS_DataEntry& leaf, const RuntimeError& error) {
        told.push_back(LineName(leaf) + " could not be priced and is locked at " + Dollars(leaf.PlanBudget()) + ". " +
                       error.Description());
    };
    PriceUnlockedLeaves(item, sources, priced, failed);
    return told;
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
    return TextToNumber(text, number) && number <= kLargestRecognition && LeadingNumber(text) >= 0;
}

std::string RecognitionRefusal(const std::string& text) {
    double number = 0;
    // A number past a double's range reads as infinite, and is past the bound as well.
    const bool tooLarge = TextToNumber(text, number) && number > kLargestRecognition;
    // The bound takes the first line's end, which the box's width then still holds whole.
    if (tooLarge)
        return "Please enter a number value greater than or equal to 0 and at most " + NumberToText(kLargestRecognition) +
               "\r\ncorresponding to the dollar amount you plan to spend on team and individual recognition.";
    return "Please enter a number value greater than or equal to 0 corresponding to the\r\n"
           "dollar amount you plan to spend on team and individual recognition.";
}

std::optional<double> RecognitionAmount(const std::string& text) {
    if (!RecognitionValid(text)) return std::nullopt;
    double number = 0;
    TextToNumber(text, number);
    return RoundHalfEven(number);
}

}  // namespace qm
