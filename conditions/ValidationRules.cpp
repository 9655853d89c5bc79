/*
 * Checks each rule's trigger tokens, in evaluation order, for ANY repeated and for ACTIVE used
 * before or without ANY, building one CR LF-ended line per finding that names the rule id, the ANY
 * line first.
 */
#include "conditions/ValidationRules.h"

#include "conditions/Condition.h"
#include "conditions/RuleExpression.h"
#include "conditions/Token.h"

namespace qm {

namespace {

// The id as a signed number: a blank in place of the plus sign.
std::string SignedId(int32_t id) { return (id >= 0 ? " " : "") + std::to_string(id); }

// Messages end in their own space, so id 7 gives 'rule id  7' and id -3 gives 'rule id -3'.
std::string Finding(const std::string& message, const Condition& condition) {
    return message + "in trigger expression for rule id " + SignedId(condition.Id()) + "\r\n";
}

}  // namespace

std::string VerifyAnyUsage(Condition& condition) {
    int count = 0;
    for (const auto& token : condition.TriggerObject().Tokens())
        if (IsKeyword(*token, "ANY")) ++count;
    return count > 1 ? Finding("Multiple use of 'ANY' keyword ", condition) : std::string();
}

std::string VerifyActiveUsage(Condition& condition) {
    bool anySeen = false, activeSeen = false;
    for (const auto& token : condition.TriggerObject().Tokens()) {
        if (IsKeyword(*token, "ANY")) {
            anySeen = true;
            // Returns on the first ANY that follows an ACTIVE; later tokens are not examined.
            if (activeSeen) return Finding("Use of 'ACTIVE' keyword before 'ANY' keyword ", condition);
        } else if (IsKeyword(*token, "ACTIVE")) {
            activeSeen = true;
        }
    }
    // Example: tokens ACTIVE alone give this line, ANY then ACTIVE give nothing.
    return activeSeen && !anySeen ? Finding("Use of 'ACTIVE' keyword without invoking 'ANY' keyword ", condition)
                                  : std::string();
}

std::string ValidateCondition(Condition& condition) { return VerifyAnyUsage(condition) + VerifyActiveUsage(condition); }

std::string ValidateConditions(const ConditionList& conditions) {
    std::string report;
    for (const auto& condition : conditions) report += ValidateCondition(*condition);
    return report;
}

}  // namespace qm
