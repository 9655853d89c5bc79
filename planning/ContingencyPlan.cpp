/*
 * Formats and edits the risks of the contingency plan. It gives the texts of each grid row and the
 * plan's net totals, and maps grid rows to risk entries. It also carries the risk form's round
 * trip: RiskFormFor fills a form from a risk, CheckRiskForm checks it in a fixed order, and
 * ApplyRiskForm writes it back only when that check passes. Probabilities travel as indexes into
 * the four steps below.
 */
#include "planning/ContingencyPlan.h"

#include <cmath>

#include "runtime/Cp1252.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

// The form's probability choices, indexed by RiskForm::probabilityIndex.
constexpr int16_t kProbabilities[] = {20, 40, 60, 80};

std::string Weeks(double weeks) { return NumberToText(weeks) + " weeks"; }

// A sum past a double's range (risks an earlier program took) reads as past the largest double.
std::string SumText(const std::string& before, double sum, const std::string& after) {
    return std::isfinite(sum) ? before + NumberToText(sum) + after : ">" + before + "1.7E+308" + after;
}

}  // namespace

std::array<std::string, 7> RiskRowTexts(const Risk& risk) {
    return {risk.EventId(),
            std::to_string(risk.Probability()) + "%",
            "$" + NumberToText(risk.CostImpact()),
            Weeks(risk.ScheduleImpact()),
            "$" + NumberToText(risk.NetCostImpact()),
            Weeks(risk.NetScheduleImpact()),
            risk.Action()};
}

NetTotals ContingencyNetTotals(const RiskList& plan) {
    // Cost stays empty until a risk is seen, so an empty plan shows the cost as "$" alone but the
    // schedule as "0 weeks".
    std::optional<double> cost;
    double schedule = 0.0;
    for (const auto& risk : plan) {
        cost = cost.value_or(0.0) + risk->NetCostImpact();
        schedule += risk->NetScheduleImpact();
    }
    return {cost ? SumText("$", *cost, "") : "$", SumText("", schedule, " weeks")};
}

// Returns the 1-based risk entry of a grid row: heading rows and rows from the totals row on give
// 0, and rows past the last risk give count + 1, the blank entry for a new risk; with count 3, row
// ContingencyHeadingRows + 5 gives 4 if it lies before the totals row.
int32_t RiskEntryForRow(int32_t row, int32_t count) {
    if (row < ContingencyHeadingRows || row >= ContingencyTotalsRow) return 0;
    const int32_t entry = row - ContingencyHeadingRows + 1;
    return entry <= count ? entry : count + 1;
}

RiskForm RiskFormFor(const Risk& risk) {
    RiskForm form;
    form.event = risk.EventId();
    // A probability matching none of the four leaves probabilityIndex at the form's default.
    for (int i = 0; i < 4; ++i)
        if (kProbabilities[i] == risk.Probability()) form.probabilityIndex = i;
    form.cost = NumberToText(risk.CostImpact());
    form.onCriticalPath = risk.OnCriticalPath();
    form.schedule = NumberToText(risk.ScheduleImpact());
    form.action = risk.Action();
    return form;
}

bool RiskOkEnabled(const RiskForm& form) { return !form.event.empty() && !form.cost.empty() && !form.schedule.empty(); }

std::optional<double> ImpactValue(const std::string& text) {
    double value = 0.0;
    // Only values above 0 and up to kLargestImpact pass; the negated test also refuses NaN.
    if (!TextToNumber(text, value) || !(value > 0.0 && value <= kLargestImpact)) return std::nullopt;
    return value;
}

bool ImpactTooLarge(const std::string& text) {
    double value = 0.0;
    // A number past a double's range reads as infinite, and is past the bound as well.
    return TextToNumber(text, value) && value > kLargestImpact;
}

std::string RiskTextProblem(const std::string& text) { return Cp1252KeepProblem(text, "a session file"); }

// The first refusal in form order wins; the schedule is checked only on the critical path.
RiskRefusal CheckRiskForm(const RiskForm& form) {
    if (!RiskTextProblem(form.event).empty()) return RiskRefusal::EventText;
    if (!ImpactValue(form.cost)) return RiskRefusal::CostImpact;
    if (form.onCriticalPath && !ImpactValue(form.schedule)) return RiskRefusal::ScheduleImpact;
    if (!RiskTextProblem(form.action).empty()) return RiskRefusal::ActionText;
    return RiskRefusal::None;
}

RiskResult ApplyRiskForm(const RiskForm& form, Risk& risk) {
    if (CheckRiskForm(form) != RiskRefusal::None) return RiskCancelled;
    // Decided before SetEventId below overwrites the id that marks a new risk.
    const RiskResult result = risk.EventId().empty() ? RiskAdded : RiskChanged;
    // An out-of-range index falls back to the first choice, 20%.
    risk.SetProbability(kProbabilities[form.probabilityIndex >= 0 && form.probabilityIndex < 4 ? form.probabilityIndex : 0]);
    risk.SetCostImpact(*ImpactValue(form.cost));
    risk.SetOnCriticalPath(form.onCriticalPath);
    // Off the critical path the risk's schedule impact is left as it was.
    if (form.onCriticalPath) risk.SetScheduleImpact(*ImpactValue(form.schedule));
    risk.SetAction(form.action);
    risk.SetEventId(form.event);
    return result;
}

}  // namespace qm
