/*
 * Checks how condition id lists are read into ranges and how trigger expressions are validated.
 * The tests are tables of inputs with the expected ids, counts or report text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "conditions/ConditionRange.h"
#include "conditions/ValidationRules.h"

namespace qm {
namespace {

// The ids of a parsed list, or {-1} when it was refused.
std::vector<int> Ids(const std::string& text) {
    // A null range means the list was refused; mapping it to {-1} lets refusals and id lists be
    // compared by one EXPECT_EQ.
    auto range = GetConditionRange(text);
    if (!range) return {-1};
    std::vector<int> ids;
    for (const auto& id : *range) {
        // Each element's key is its id with a leading space; for example, id 20 has key " 20".
        EXPECT_EQ(id->Key(), " " + std::to_string(id->Value()));
        ids.push_back(id->Value());
    }
    return ids;
}

TEST(ConditionRange, ReadsIdsRangesAndRefusesWrongLists) {
    struct Case {
        std::string text;
        std::vector<int> ids;
    };
    // These are the results the parser gives, lenient ones included. A lone leading dash or an
    // empty list yields no ids, a trailing dash keeps the start, and 32767 or an overflowing
    // number refuses the whole list.
    const std::vector<Case> cases = {
        {"2, 5, 20-25", {2, 5, 20, 21, 22, 23, 24, 25}},
        {"25-20", {-1}},
        {"2 - 5", {2, 5}},
        {"-7", {}},
        {",,,", {}},
        {"", {}},
        {"5-", {5}},
        {"2-3-4", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}},
        {"3,3", {3, 3}},
        {"2;5", {-1}},
        {"a", {-1}},
        {"32766", {32766}},
        {"32767", {-1}},
        {"32760-99999999999999999999", {-1}},
        {"99999999999999999999-5", {-1}},
    };
    // The quoted text names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(Ids(c.text), c.ids) << '"' << c.text << '"';
}

// Ids name at most 32767 rules (0 to 32766); a list that comes to more ids, by repeats, is
// refused before it is expanded.
TEST(ConditionRange, RefusesAListOfMoreIdsThanThereAre) {
    std::string hundredTimes;
    for (int i = 0; i < 100; ++i) hundredTimes += "0-32766,";
    // Each pair is a list and its expected Count, with 0 standing for refused. 0-32766 is exactly
    // 32767 ids, so "1-32766,1" just fits, and any one id more, space-separated lists included, is
    // refused.
    const std::pair<std::string, size_t> cases[] = {
        {"0-32766", 32767},
        {"1-32766,1", 32767},
        {"0-32766,0", 0},
        {"0-32766 0-32766", 0},
        {"5,0-32766", 0},
        {hundredTimes, 0},
    };
    for (const auto& [text, count] : cases) {
        auto range = GetConditionRange(text);
        // Cutting the text to 20 characters keeps the hundredfold case readable in failure output.
        EXPECT_EQ(range ? static_cast<size_t>(range->Count()) : 0, count) << text.substr(0, 20);
    }
}

std::shared_ptr<Condition> Rule(int32_t id, const std::string& trigger) {
    auto rule = std::make_shared<Condition>();
    rule->SetId(id);
    rule->SetTrigger(trigger);
    return rule;
}

TEST(ValidationRules, ReportsRepeatedAnyAndActiveBeforeOrWithoutAny) {
    // The id follows two spaces here because the last position holds the sign: rule 7 prints as "
    // 7", and rule -4 as " -4".
    const std::string twice = "Multiple use of 'ANY' keyword in trigger expression for rule id  ";
    const std::string before = "Use of 'ACTIVE' keyword before 'ANY' keyword in trigger expression for rule id  ";
    const std::string without = "Use of 'ACTIVE' keyword without invoking 'ANY' keyword in trigger expression for rule id  ";
    struct Case {
        std::string trigger, report;
    };
    // ACTIVE after ANY passes, and keywords inside quoted strings are ignored. When both faults
    // occur, the repeat is reported before the ordering fault, each line ending in "\r\n".
    const std::vector<Case> cases = {
        {"MORALE(ANY) > 5 AND MORALE(ANY) < 9", twice + "7\r\n"},
        {"MORALE(ACTIVE) > 1 AND MORALE(ANY) > 5 AND MORALE(ANY) < 9", twice + "7\r\n" + before + "7\r\n"},
        {"MORALE(ANY) > 5 AND MORALE(ACTIVE) < 9", ""},
        {"MORALE(ACTIVE) > 5", without + "7\r\n"},
        {"DAYNUMBER() > 2", ""},
        {"'ANY' = 'ACTIVE' AND 'ACTIVE' = 'ACTIVE'", ""},
    };
    for (const Case& c : cases) {
        auto rule = Rule(7, c.trigger);
        EXPECT_EQ(ValidateCondition(*rule), c.report) << c.trigger;
    }
}

TEST(ValidationRules, ReportsEveryRuleInOrderWithTheSignedId) {
    ConditionList rules;
    rules.Add(Rule(12, "MORALE(ACTIVE) > 5"));
    rules.Add(Rule(3, "DAYNUMBER() > 2"));
    rules.Add(Rule(-4, "MORALE(ANY) > 5 AND MORALE(ANY) < 9"));
    // Reports are joined in list order, and rule 3 adds nothing; an empty list gives an empty
    // report.
    EXPECT_EQ(ValidateConditions(rules),
              "Use of 'ACTIVE' keyword without invoking 'ANY' keyword in trigger expression for rule id  12\r\n"
              "Multiple use of 'ANY' keyword in trigger expression for rule id -4\r\n");
    EXPECT_EQ(ValidateConditions(ConditionList()), "");
}

}  // namespace
}  // namespace qm
