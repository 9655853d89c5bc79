/*
 * Tests the built-ins that read rule history and chance: HASFIRED, RESPONSE and PROBABILITY. The
 * fixture loads the scenario. FireRuleOne runs a real condition pass on day 10 with the prompter
 * scripted to choose response 2, so the fired list then holds the scenario's rule 1. Later cases
 * move the calendar, or clear and refill the fired list, to check that the built-ins read what the
 * list holds at that moment. The probability test saves and restores the shared random source, and
 * finds seeds by probing a separate RandomSource.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "conditions/ConditionPass.h"
#include "runtime/AppSettings.h"
#include "runtime/RandomSource.h"
#include "simulation/CurrentSession.h"
#include "tests/conditions/BuiltinTestSupport.h"

namespace qm {
namespace {

using test::Num;
using test::Outcome;
using test::Str;

class RuleHistoryBuiltins : public test::BuiltinTest {
protected:
    RuleHistoryBuiltins() { LoadScenario(); }

    // The scenario's weekly rule 1 fires on day 10 (week 3) with the learner's second response.
    void FireRuleOne() {
        project->SetCalendarTime(10);
        prompter.AnswerCondition({2, true});
        EvaluateConditionPass(*project->Conditions(), *project->FiredConditions(), 1);
        // In a void helper a failed ASSERT returns only from FireRuleOne, and the calling test
        // carries on.
        ASSERT_EQ(project->FiredConditions()->Count(), 1);
    }
    bool HasFired(double id, double days) { return Call("HASFIRED", {Num(id), Num(days)}).Value().ToBool(); }
    Variant Response(double id) { return Call("RESPONSE", {Num(id)}).Value(); }
};

TEST_F(RuleHistoryBuiltins, HasFiredCountsWorkingDaysSinceTheRuleFired) {
    EXPECT_FALSE(HasFired(1, 0));
    FireRuleOne();
    struct Case { int16_t today; double id, days; bool fired; };
    // The rule fired on day 10. A case holds when today - 10 is at least the asked days: 15 gives
    // 5, enough for 5 and 4.5 but not 6, and a negative count always holds. An id of 1.5 matches
    // no rule.
    const Case cases[] = {
        {10, 1, 0, true}, {10, 1, 1, false}, {11, 1, 1, true}, {15, 1, 5, true}, {15, 1, 6, false},
        {15, 1, 4.5, true}, {10, 1, -1, true}, {15, 1.5, 0, false}, {15, 2, 0, false},
    };
    for (const Case& c : cases) {
        project->SetCalendarTime(c.today);
        EXPECT_EQ(HasFired(c.id, c.days), c.fired) << c.today << " " << c.id << " " << c.days;
    }
    EXPECT_TRUE(Call("HASFIRED", {Str("1"), Num(0)}).failed);
    Outcome short1 = Call("HASFIRED", {Num(1)});
    EXPECT_TRUE(short1.failed);
    // With one value for two parameters, the call fails and the stack is left as it was.
    EXPECT_EQ(short1.left.size(), 1u);  // too few values: nothing taken
}

TEST_F(RuleHistoryBuiltins, ResponseIsTheChosenOptionOrMinusOne) {
    EXPECT_EQ(Response(1).ToInt16(), -1);
    FireRuleOne();
    const Variant chosen = Response(1);
    EXPECT_EQ(chosen.Type(), VarType::Integer);
    EXPECT_EQ(chosen.ToInt16(), 2);
    // 1.5 is not rounded to rule 1; it matches nothing and gives -1.
    EXPECT_EQ(Response(1.5).ToInt16(), -1);
    EXPECT_EQ(Response(2).ToInt16(), -1);
    EXPECT_TRUE(Call("RESPONSE", {Str("1")}).failed);
}

TEST_F(RuleHistoryBuiltins, HasFiredFollowsTheFiredListWhenItIsEmptiedAndFilledAgain) {
    FireRuleOne();
    EXPECT_TRUE(HasFired(1, 0));
    // The same number of fired rules as at the last look, but another rule.
    project->FiredConditions()->Clear();
    auto other = std::make_shared<Condition>();
    other->SetId(2);
    project->FiredConditions()->Add(other);
    EXPECT_FALSE(HasFired(1, 0));
    EXPECT_TRUE(HasFired(2, 0));
    // Rule 2 was added to the list directly rather than fired by a pass, so it has response 0.
    EXPECT_EQ(Response(2).ToInt16(), 0);
    project->FiredConditions()->Clear();
    EXPECT_FALSE(HasFired(2, 0));
}

TEST_F(RuleHistoryBuiltins, ARulesOwnActionsSeeItFiredWithItsResponse) {
    auto own = std::make_shared<Condition>();
    own->SetId(5);
    own->SetProject(project.get());
    own->SetSilent(true);
    own->SetTrigger("DAYNUMBER >= 0");
    // A silent rule's response is 1; fired today, HASFIRED(5, 0) is true, -1 as a number.
    own->SetAction1("SETDIFFICULTY(RESPONSE(5) - HASFIRED(5, 0))");
    project->Conditions()->Add(own);
    EvaluateConditionPass(*project->Conditions(), *project->FiredConditions(), 0);
    // 1 - (-1) gives 2, and the silent rule shows no box.
    EXPECT_EQ(CurrentSettings()->Difficulty(), 2);
    EXPECT_TRUE(Messages().empty());
}

// The seed whose next draw floor(100 r + 1) is `draw`.
uint32_t SeedDrawing(int draw) {
    for (uint32_t seed = 1;; ++seed) {
        // Each candidate seed gets a fresh RandomSource, so probing never advances the shared
        // source. The draw is computed in float, as in the formula above.
        RandomSource probe;
        probe.Seed(seed);
        if (static_cast<int>(std::floor(100.0f * probe.Next() + 1.0f)) == draw) return seed;
    }
}

TEST_F(RuleHistoryBuiltins, ProbabilityHoldsInPercentOfTheDraws) {
    auto chance = [this](double percent) { return Call("PROBABILITY", {Num(percent)}).Value().ToBool(); };
    // The shared source is copied here and assigned back at the end of the test.
    const RandomSource saved = Random();

    CurrentSettings()->SetRandomize(false);
    const uint32_t state = Random().State();
    // With randomizing off, every percent holds, even 0 and negatives, and the unchanged state
    // shows no draw was taken.
    for (double percent : {0.0, -5.0, 50.0}) EXPECT_TRUE(chance(percent)) << percent;
    EXPECT_EQ(Random().State(), state);  // nothing drawn

    CurrentSettings()->SetRandomize(true);
    Random().Seed(7);
    // Over 200 draws, 100 and above always hold, and 0 and below never do.
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_TRUE(chance(100));
        EXPECT_TRUE(chance(150));
        EXPECT_FALSE(chance(0));
        EXPECT_FALSE(chance(-5));
    }
    // Percents round half to even: 50.5 is 50 and 51.5 is 52, against a draw of 51.
    struct Case { double percent; bool holds; };
    // Each seed gives a draw of 51, which holds when the rounded percent reaches 51: 50.9 rounds
    // to 51 and holds, 50.4 rounds to 50 and fails.
    for (const Case& c : {Case{50.5, false}, {51.5, true}, {51, true}, {50.9, true}, {50.4, false}}) {
        Random().Seed(SeedDrawing(51));
        EXPECT_EQ(chance(c.percent), c.holds) << c.percent;
    }
    const uint32_t before = Random().State();
    EXPECT_TRUE(Call("PROBABILITY", {Str("50")}).failed);
    EXPECT_EQ(Random().State(), before);  // a refused argument draws nothing
    Random() = saved;
}

}  // namespace
}  // namespace qm
