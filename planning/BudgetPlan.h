#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class WBS_Collector;
class WBS_DataEntry;
class WBS_Node;

// What the budget plan prices the leaves of the budget tree from: the learner's plans.
struct PlanBudgetSources {
    std::function<int32_t(const std::string& taskId)> labourCost;  // kind 0: the resource plan
    std::function<int32_t()> educationCost;                        // kind 1
    std::function<int32_t()> stakeholderCost;                      // kind 2
    std::function<double()> contingencyCost;                       // kind 3: the risks' net cost impacts
};

// The title of the box that tells of the budget plan's lines.
inline constexpr const char* kBudgetPlanTitle = "Budget Plan";

// Sets the plan budget of every leaf below `item` from the plans by its Kind: 0 to 3 from their
// plans, 5 (recognition) left as the learner entered it, any other kind its approved budget.
// Locked leaves keep theirs. A leaf that cannot be priced gets 0 and the others are priced all
// the same; then a TitledError is raised (the number of the first failure, titled for the budget
// plan) that names each line that could not be priced, with its task, and says why.
void CalculatePlanBudget(WBS_Node& item, const PlanBudgetSources& sources);

// What to tell of the unlocked leaves below `item` that the plans cannot price, before a week
// locks them: one text a line, naming the line and its task, the figure it keeps and why it
// could not be priced. Sets nothing.
std::vector<std::string> UnpricedLines(WBS_Node& item, const PlanBudgetSources& sources);

// One line of the budget listing: the texts of the columns "Work Breakdown Structure", "Task",
// "Approved Budget", "Plan Budget" and "Spent Budget", and the node listed.
struct BudgetLine {
    std::array<std::string, 5> texts;
    bool isCollector = false;
    const WBS_Node* node = nullptr;
};
// The tree in pre-order, a node before its children: descriptions indented by five blanks a
// level, amounts as "$" and the plain number (the plan budget to two decimals). A collector's
// totals read as the singles they are summed in ("$8E+37"); one a single cannot hold reads
// ">$3.4E+38" (or "<-$3.4E+38").
std::vector<BudgetLine> ListBudgetItems(const WBS_Collector& root);

// The recognition line: the first kind-5 leaf with an empty task id; nullptr when there is none.
WBS_DataEntry* RecognitionEntry(const WBS_Collector& root);

// A recognition amount is a number of at least 0 and at most kLargestRecognition (1E+37).
bool RecognitionValid(const std::string& text);
// The "Recognition" message for a refused text; a number past the bound is told the bound.
std::string RecognitionRefusal(const std::string& text);
// The amount as stored and shown: the number rounded to whole dollars, halves to even; none
// for a text the check refuses.
std::optional<double> RecognitionAmount(const std::string& text);

}  // namespace qm
