#include <gtest/gtest.h>

#include "conditions/AnyScan.h"
#include "conditions/BuiltinFrame.h"
#include "tests/conditions/BuiltinTestSupport.h"
#include "tests/conditions/RuleTestSupport.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

using test::Keyword;
using test::Num;
using test::Str;

// A pool of workers and a MORALE/ENERGY twin built on the scan, whose resume rule and
// fallback a test may choose.
class AnyScan : public test::BuiltinTest {
protected:
    AnyScan() { project->SetResources(pool); }

    Worker& AddWorker(const std::string& name, double morale, bool onProject = true, double energy = 0) {
        auto worker = std::make_shared<Worker>();
        worker->SetName(name);
        worker->SetMorale(morale);
        worker->SetEnergy(energy);
        worker->SetStatus(onProject ? Worker::OnProject : 1);
        pool->Add(worker);
        return *worker;
    }

    std::shared_ptr<Resources> pool = std::make_shared<Resources>();
    AnyResume resume = AnyResume::EachTrial;
    TokenPtr fallback = Token::NullToken();
    int trials = 0;

    test::BuiltinOverride attribute{"GetWorkerAttribute", [this](BuiltinCall& call) {
        TokenPtr argument = call.stack.Pop();
        auto valueOf = [this, &call](Worker& worker) -> Variant {
            ++trials;
            return call.function.code == 3 ? worker.Morale() : worker.Energy();
        };
        if (argument->Kind() == Token::KeywordTerm && argument->Value().ToString() == "ANY")
            return ScanAnyWorker(call, valueOf, resume, fallback);
        if (std::shared_ptr<Worker> worker = GetWorker(*argument, call.rule)) PushNumber(call, valueOf(*worker));
        else PushNull(call);
        return BuiltinSucceeded;
    }};
};

TEST_F(AnyScan, GetWorkerNamesByTextWithoutCaseOrByTheActiveWorker) {
    AddWorker("Mary Ann Lee", 0.5, false);
    AddWorker("Smith", 0.6);
    struct Case { TokenPtr argument; const char* active; const char* found; };
    const Case cases[] = {
        {Str("SMITH"), "", "Smith"},
        {Str("MARY ANN LEE"), "", "Mary Ann Lee"},  // not on the project, still found
        {Str("NOBODY"), "", nullptr},
        {Keyword("ACTIVE"), "Smith", "Smith"},
        {Keyword("ACTIVE"), "", nullptr},
        {Keyword("ACTIVE"), "SMITH", nullptr},  // the active worker's name is exact
        {Keyword("ANY"), "Smith", nullptr},
        {Num(1), "Smith", nullptr},
        {Token::NullToken(), "Smith", nullptr},
    };
    for (const Case& c : cases) {
        rule.SetActiveEntity(c.active);
        std::shared_ptr<Worker> worker = GetWorker(*c.argument, rule);
        if (c.found) {
            ASSERT_NE(worker, nullptr) << c.argument->Value().ToString();
            EXPECT_EQ(worker->Name(), c.found);
        } else {
            EXPECT_EQ(worker, nullptr) << c.argument->Value().ToString() << " / " << c.active;
        }
    }
}

TEST_F(AnyScan, TheFirstWorkerForWhomTheNextStepHoldsBecomesActive) {
    struct Case { const char* trigger; bool result; const char* active; };
    const Case cases[] = {
        {"MORALE(ANY) > 50", true, "B"},   // B is the first on the project above 50
        {"MORALE(ANY) > 90", false, "D"},  // nobody: the last worker tried
        {"MORALE(ANY) > 50 AND MORALE(ACTIVE) = 60", true, "B"},
        {"MORALE(ANY)", true, "A"},         // nothing follows: the first worker on the project
        {"50 < MORALE(ANY)", false, "B"},   // see below
    };
    AddWorker("Off", 99, false);
    AddWorker("A", 40);
    AddWorker("B", 60);
    AddWorker("C", 99, false);
    AddWorker("D", 70);
    for (const Case& c : cases) {
        EXPECT_EQ(Trigger(c.trigger), c.result) << c.trigger;
        EXPECT_EQ(rule.ActiveEntity(), c.active) << c.trigger;
    }
    // In «50 < MORALE(ANY)» the first turn's relation consumed the 50: the second turn finds
    // one value for "<" and the evaluation fails with its message.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("'50 < MORALE(ANY)'"), std::string::npos);
}

TEST_F(AnyScan, WithNobodyOnTheProjectTheFallbackStandsAndNobodyIsBound) {
    AddWorker("Off", 99, false);
    EXPECT_FALSE(Trigger("MORALE(ANY) > 50"));
    EXPECT_EQ(rule.ActiveEntity(), "");
    EXPECT_EQ(trials, 0);
}

TEST_F(AnyScan, OnlyTheNextStepRunsInsideTheScan) {
    // «MORALE(ANY) > ENERGY(ACTIVE)»: the scan runs ENERGY alone, so the first worker whose
    // energy is not 0 is bound at once; the relation compares his morale and energy after.
    Worker& first = AddWorker("First", 80, true, 10);
    AddWorker("Second", 90, true, 20);
    EXPECT_TRUE(Trigger("MORALE(ANY) > ENERGY(ACTIVE)"));
    EXPECT_EQ(rule.ActiveEntity(), "First");
    first.SetMorale(5);
    EXPECT_FALSE(Trigger("MORALE(ANY) > ENERGY(ACTIVE)"));
    EXPECT_EQ(rule.ActiveEntity(), "First");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AnyScan, TheResumeRuleDecidesWhereTheFallbackIsCompared) {
    // Nobody is below 90, and the fallback 100 is not either: compared again at the twin's
    // own position it makes the test false; standing for the whole test after the last
    // trial it makes the trigger true.
    struct Case { AnyResume resume; bool lastOnProject; bool result; const char* active; };
    const Case cases[] = {
        {AnyResume::AfterEachMiss, true, false, "B"},
        {AnyResume::AfterEachMiss, false, false, "B"},
        {AnyResume::EachTrial, true, true, "B"},
        {AnyResume::EachTrial, false, true, "B"},
        {AnyResume::EachPoolTurn, true, true, "B"},
        {AnyResume::EachPoolTurn, false, false, "B"},
    };
    for (const Case& c : cases) {
        pool = std::make_shared<Resources>();
        project->SetResources(pool);
        AddWorker("A", 95);
        AddWorker("B", 96);
        if (!c.lastOnProject) AddWorker("Gone", 10, false);
        resume = c.resume;
        fallback = Num(100);
        EXPECT_EQ(Trigger("MORALE(ANY) < 90"), c.result)
            << static_cast<int>(c.resume) << " last on project: " << c.lastOnProject;
        EXPECT_EQ(rule.ActiveEntity(), c.active);
    }
}

TEST_F(AnyScan, EvalANYRunsTheTermsAndTheOperatorThatFollow) {
    // postfix: ANY MORALE 50 >, the twin's value 60 already pushed at position 2
    std::vector<TokenPtr> tokens{Keyword("ANY"), std::make_shared<Token>(Token::Function, "MORALE"), Num(50),
                                 std::make_shared<Token>(Token::Relation, ">")};
    Stack stack;
    stack.Push(Num(60));
    int16_t position = 2;
    bool held = false;
    EXPECT_FALSE(EvalANY(stack, tokens, position, rule, held));
    EXPECT_TRUE(held);
    EXPECT_EQ(position, 4);
    ASSERT_EQ(stack.Depth(), 1);
    EXPECT_TRUE(stack.Pop()->Value().ToBool());

    stack.Push(Num(40));
    position = 2;
    EXPECT_FALSE(EvalANY(stack, tokens, position, rule, held));
    EXPECT_FALSE(held);
    EXPECT_TRUE(stack.IsEmpty());  // a step that did not hold is popped

    // At the end of the list nothing runs and the worker counts.
    position = 4;
    stack.Push(Num(0));
    EXPECT_FALSE(EvalANY(stack, tokens, position, rule, held));
    EXPECT_TRUE(held);
    EXPECT_EQ(stack.Depth(), 1);

    // A list that ends in terms leaves a term to run, which fails.
    std::vector<TokenPtr> terms{Keyword("ANY"), std::make_shared<Token>(Token::Function, "MORALE"), Num(1), Num(2)};
    position = 2;
    EXPECT_TRUE(EvalANY(stack, terms, position, rule, held));
}

TEST_F(AnyScan, AYesNoScanBindsEveryPoolWorkerButAsksOnlyThoseOnTheProject) {
    AddWorker("A", 0);
    AddWorker("Off", 0, false);
    AddWorker("C", 0);
    AddWorker("Last", 0, false);
    std::vector<std::string> asked;
    auto question = [&](const char* yes) {
        return [&asked, yes](Worker& worker) {
            asked.push_back(worker.Name());
            return worker.Name() == yes;
        };
    };
    EXPECT_TRUE(AnyWorkerAnswersYes(rule, question("C")));
    EXPECT_EQ(rule.ActiveEntity(), "C");
    EXPECT_EQ(asked, (std::vector<std::string>{"A", "C"}));

    asked.clear();
    EXPECT_FALSE(AnyWorkerAnswersYes(rule, question("Off")));
    EXPECT_EQ(rule.ActiveEntity(), "Last");  // the pool's last worker, though not on the project
    EXPECT_EQ(asked, (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace qm
