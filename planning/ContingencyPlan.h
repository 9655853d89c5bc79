#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "planning/Risk.h"
#include "project/BudgetBounds.h"
#include "runtime/Collection.h"

namespace qm {

using RiskList = Collection<std::shared_ptr<Risk>>;

// The contingency plan's grid: three heading rows, one row for each of at most 20 entries
// (row 3 shows entry 1), and the totals row last.
inline constexpr int32_t ContingencyHeadingRows = 3;
inline constexpr int32_t ContingencyEntries = 20;
inline constexpr int32_t ContingencyTotalsRow = ContingencyHeadingRows + ContingencyEntries;

// The texts of an entry's row: event, probability "40%", cost "$1500", schedule "3 weeks",
// net cost, net schedule and action.
std::array<std::string, 7> RiskRowTexts(const Risk& risk);

// The totals row's "Net Cost" and "Net Schedule" texts: "$" and the sum of the net cost
// impacts ("$" alone for an empty plan), the sum of the net schedule impacts and " weeks"; a sum
// past a double's range reads ">$1.7E+308" or ">1.7E+308 weeks".
struct NetTotals {
    std::string cost;
    std::string schedule;
};
NetTotals ContingencyNetTotals(const RiskList& plan);

// The entry a click on grid row `row` edits, from 1; `count` + 1 for a new entry (whichever
// empty row was clicked); 0 for the heading and totals rows, which open nothing.
int32_t RiskEntryForRow(int32_t row, int32_t count);

// What the risk dialog returns.
enum RiskResult : int32_t { RiskAdded = 0, RiskChanged = 1, RiskDeleted = 2, RiskCancelled = 3 };

// The risk dialog's fields while the learner edits an entry.
struct RiskForm {
    std::string event;
    int probabilityIndex = 0;  // "20%", "40%", "60%", "80%"
    std::string cost;
    bool onCriticalPath = false;
    std::string schedule;
    std::string action;
};

// The form filled from the entry: a probability that is none of the four offered shows as "20%".
RiskForm RiskFormFor(const Risk& risk);
// OK is offered once the event, the cost and the schedule box all hold text, ticked or not.
bool RiskOkEnabled(const RiskForm& form);
// The largest impact the dialog takes: the plan's twenty entries at 80 % then sum to at most
// 1.6E+38, the share of the budget tree's single-precision totals BudgetBounds.h gives them.
inline constexpr double kLargestImpact = kLargestRiskImpact;
static_assert(ContingencyEntries * 0.8 * kLargestImpact <= kLargestContingencyPlan);
// An impact is a number above 0 and at most kLargestImpact, read as the stored value will be.
std::optional<double> ImpactValue(const std::string& text);
// Whether the text is a number above kLargestImpact, which the refusal names.
bool ImpactTooLarge(const std::string& text);

enum class RiskRefusal { None, EventText, CostImpact, ScheduleImpact, ActionText };
// The first box OK refuses, in the dialog's order: an event or action that a session file cannot
// keep (RiskTextProblem), an impact that is no number above 0; the schedule only counts on the
// critical path.
RiskRefusal CheckRiskForm(const RiskForm& form);
// Why a session file cannot keep the event or action text, as a phrase that follows it; empty
// when it can.
std::string RiskTextProblem(const std::string& text);
// Stores the form into the entry: RiskAdded for an entry that had no event yet (a new one),
// RiskChanged otherwise; a form the check refuses changes nothing (RiskCancelled).
RiskResult ApplyRiskForm(const RiskForm& form, Risk& risk);

}  // namespace qm
