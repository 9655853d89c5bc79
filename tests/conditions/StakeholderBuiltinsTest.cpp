/*
 * Tests the stakeholder rule functions through the shared worker-rules fixture: counts of
 * interactions over a span of weeks, the worker an interaction binds, and reading and setting
 * stakeholder attributes. Each test builds the project's stakeholder history week by week and adds
 * contacts to chosen weeks. It then evaluates trigger or action text and checks the result, the
 * bound active worker and whether the rule failed. The last test calls the function dispatch
 * directly to see what it leaves on the evaluation stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conditions/ConditionFunctions.h"
#include "project/Stakeholders.h"
#include "tests/conditions/WorkerRulesFixture.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {
namespace {

// Weeks of contacts from week 1; the project stands in the last week added.
class StakeholderRules : public test::WorkerRules {
protected:
    // Each call appends one empty week, and the week added last becomes the project's current
    // week.
    void NewWeek() { project->StakeholderHistory()->Add(std::make_shared<WeeklyStkhldrInteractions>()); }
    // Records one contact in the week with the given number, counting from week 1. An empty worker
    // name leaves the contact without a worker.
    void Contact(int32_t week, int32_t stakeholder, int32_t kind, bool occurred, const std::string& worker = "") {
        auto contact = std::make_shared<StakeholderInteraction>();
        contact->SetStakeholder(stakeholder);
        contact->SetInteraction(kind);
        contact->SetOccurred(occurred);
        contact->SetResourceName(worker);
        project->StakeholderHistory()->Item(week)->Add(contact);
    }
};

using Case = test::RuleCase;

TEST_F(StakeholderRules, InteractionCountsAreWeeksWithAContact) {
    // After three calls the history holds weeks 1 to 4, and week 4 is current.
    for (int week = 2; week <= 4; ++week) NewWeek();
    Contact(1, 1, 2, true);
    Contact(2, 1, 2, true);
    Contact(4, 1, 2, true);
    Contact(3, 2, 1, false);
    Contact(4, 2, 1, false);           // scheduled for later this week
    Contact(4, 3, 3, false, "Smith");  // a visit whose worker was absent
    // The last argument is how many weeks to look at, counting back from the current one. For (1,
    // 2, 2) that means weeks 3 and 4, where one week has a contact that occurred. A span of 10
    // reaches past week 1 and still counts 3. SCHEDULED counts a contact whether or not it
    // occurred. An unknown stakeholder or kind gives 0 rather than failing.
    const Case cases[] = {
        {"INTERACTIONOCCURRED(1, 2, 4) >= 3", true},   {"INTERACTIONOCCURRED(1, 2, 4) = 3", true},
        {"INTERACTIONOCCURRED(1, 2, 2) = 1", true},    {"INTERACTIONOCCURRED(1, 2, 10) = 3", true},
        {"INTERACTIONSCHEDULED(2, 1, 1) = 1", true},   {"INTERACTIONOCCURRED(2, 1, 1) = 0", true},
        {"INTERACTIONSCHEDULED(2, 1, 10) = 2", true},  {"INTERACTIONSCHEDULED(1, 2, 10) = 3", true},
        {"INTERACTIONOCCURRED(3, 3, 1) = 0", true},    {"INTERACTIONSCHEDULED(3, 3, 1) = 1", true},
        {"INTERACTIONSCHEDULED(1, 2, 1.5) = 1", true},  // weeks - 1 rounds from 0.5 to 0
        {"INTERACTIONSCHEDULED(1, 2, 3.5) = 2", true},  // and from 2.5 to 2
        {"INTERACTIONOCCURRED(6, 2, 4) = 0", true},    {"INTERACTIONOCCURRED(1, 9, 4) = 0", true},
    };
    ExpectResults(cases);
    // A span of zero weeks, a span given as NOT 1, a text stakeholder and a missing argument each
    // fail the rule.
    ExpectFailures({"INTERACTIONOCCURRED(1, 1, 0) = 0", "INTERACTIONSCHEDULED(1, 1, NOT 1) = 0",
                    "INTERACTIONRESOURCE('1', 1, 1)", "INTERACTIONOCCURRED(1, 1)"});
}

TEST_F(StakeholderRules, InteractionResourceBindsTheWorkerOfTheOldestWeek) {
    // With two weeks added, the history holds weeks 1 to 3 and week 3 is current.
    NewWeek();
    NewWeek();  // week 3
    Contact(3, 3, 3, true, "Jones");
    Contact(2, 3, 3, true, "Smith");
    Contact(1, 3, 5, true, "");     // the week's first survey has no worker...
    Contact(1, 3, 5, true, "Lee");  // ...so this one is not looked at
    Contact(3, 1, 1, true);
    // A span of 2 covers weeks 2 and 3, and the worker from the older week is the one bound. A
    // span of 1 sees only week 3.
    EXPECT_TRUE(Trigger("INTERACTIONRESOURCE(3, 3, 2)"));
    EXPECT_EQ(Active(), "Smith");
    EXPECT_TRUE(Trigger("INTERACTIONRESOURCE(3, 3, 1)"));
    EXPECT_EQ(Active(), "Jones");
    // Week 1 is the oldest week in the span. Its first contact of kind 5 has no worker, so the
    // call is false even though a later contact in that week has one.
    EXPECT_FALSE(Trigger("INTERACTIONRESOURCE(3, 5, 3)"));
    EXPECT_FALSE(Trigger("INTERACTIONRESOURCE(1, 1, 4)"));  // meetings carry no worker
    EXPECT_EQ(Active(), "");
    EXPECT_FALSE(failed);
}

TEST_F(StakeholderRules, AttributesAreSetStoredAndReadModelled) {
    Stakeholders& stakeholders = *project->Stakeholders();
    const double awareness = stakeholders.ScopeChangeAwareness(1);
    // Attribute 2 is scope-change awareness and attribute 1 is mutual trust. Stored values are
    // clamped to 0 to 1, so 1.5 becomes 1.0 and 0 - 1 becomes 0.0. The attribute 1.0 is taken as
    // attribute 1.
    EXPECT_TRUE(Action("SETSTAKEHOLDERATTRIBUTE(2, 4, 1.5)"));
    EXPECT_DOUBLE_EQ(stakeholders.ScopeChangeAwareness(4), 1.0);
    // The stored trust of 0.6 raised by a quarter is the 0.75 read below.
    EXPECT_TRUE(Action("SETSTAKEHOLDERATTRIBUTE(1, 1, 0.6)"));
    EXPECT_DOUBLE_EQ(stakeholders.MutualTrust(1), 0.6);
    EXPECT_TRUE(Action("SETSTAKEHOLDERATTRIBUTE(1.0, 2, 0 - 1)"));
    EXPECT_DOUBLE_EQ(stakeholders.MutualTrust(2), 0.0);
    // early in the project the modelled trust is the stored value raised by a quarter
    EXPECT_TRUE(Trigger("STAKEHOLDERATTRIBUTE(1, 1) = 0.75"));
    EXPECT_TRUE(Trigger("STAKEHOLDERATTRIBUTE(2, 4) = 1"));
    // The stored 0.6 times 0.75 is 0.45, so the trigger checks a narrow window rather than
    // equality.
    project->SetCalendarTime(20);  // week 5 without contacts: lowered by a quarter
    EXPECT_TRUE(Trigger("STAKEHOLDERATTRIBUTE(1, 1) < 0.46 AND STAKEHOLDERATTRIBUTE(1, 1) > 0.44"));
    EXPECT_FALSE(failed);
    // Each of these fails: a third attribute, a non-integral attribute, a text stakeholder and a
    // missing value. The reads after the loop show that none of them stored anything.
    for (const char* action : {"SETSTAKEHOLDERATTRIBUTE(3, 1, 0.5)", "SETSTAKEHOLDERATTRIBUTE(1.5, 1, 0.5)",
                               "SETSTAKEHOLDERATTRIBUTE(1, '1', 0.5)", "SETSTAKEHOLDERATTRIBUTE(1, 1)"})
        EXPECT_FALSE(Action(action)) << action;
    EXPECT_DOUBLE_EQ(stakeholders.MutualTrust(1), 0.6);
    EXPECT_DOUBLE_EQ(stakeholders.ScopeChangeAwareness(1), awareness);
}

TEST_F(StakeholderRules, AnUnknownAttributeFailsWithoutLeavingAValue) {
    // The arguments go on as the dispatch would find them: 1.5 first and 1.0 on top. No attribute
    // is numbered 1.5.
    Stack stack;
    stack.Push(std::make_shared<Token>(Token::Number, 1.5));
    stack.Push(std::make_shared<Token>(Token::Number, 1.0));
    const std::vector<TokenPtr> tokens;
    int16_t position = 1;
    const Token function(Token::Function, "STAKEHOLDERATTRIBUTE");
    // The dispatch returns true, but it pops both arguments and pushes no result, so the stack
    // ends empty.
    EXPECT_TRUE(ConditionFunctions::FunctionDispatch(function, stack, tokens, position, rule));
    EXPECT_TRUE(stack.IsEmpty());
    ExpectFailures({"STAKEHOLDERATTRIBUTE(3, 1)", "STAKEHOLDERATTRIBUTE('1', 1)", "STAKEHOLDERATTRIBUTE(1)"});
}

}  // namespace
}  // namespace qm
