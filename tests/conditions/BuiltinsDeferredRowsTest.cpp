#include <gtest/gtest.h>

#include "project/Task.h"
#include "references/References.h"
#include "tests/conditions/BuiltinTestSupport.h"
#include "workforce/Resources.h"

namespace qm {
namespace {

using test::Num;
using test::Outcome;
using test::Str;

class DeferredRowBuiltins : public test::BuiltinTest {
protected:
    DeferredRowBuiltins() {
        LoadScenario();
        project->References()->ItemAdded.Connect([this](const std::string& key) { added.push_back(key); });
    }
    std::vector<std::string> added;
};

TEST_F(DeferredRowBuiltins, AddReferenceAddsTheDeferredEntryOnceAndSucceedsAgain) {
    const int32_t before = project->References()->Count();
    EXPECT_TRUE(Action("ADDREFERENCE('SecurityMemo')"));
    ASSERT_EQ(project->References()->Count(), before + 1);
    EXPECT_EQ(project->References()->Item(before + 1)->Key(), "SecurityMemo");
    EXPECT_EQ(added, (std::vector<std::string>{"SECURITYMEMO"}));

    // Again: success, with no second entry and no second event.
    EXPECT_TRUE(Action("ADDREFERENCE('SECURITYMEMO')"));
    // A key the scenario lacks: the rule's error path, the library as it was.
    Outcome missing = Call("ADDREFERENCE", {Str("NOSUCHMEMO")});
    EXPECT_TRUE(missing.failed);
    EXPECT_NE(missing.failure.find("NOSUCHMEMO"), std::string::npos) << missing.failure;
    EXPECT_TRUE(Call("ADDREFERENCE", {Num(5)}).failed);
    EXPECT_EQ(project->References()->Count(), before + 1);
    EXPECT_EQ(added.size(), 1u);
}

TEST_F(DeferredRowBuiltins, AddResourceAddsTheDeferredWorkerOnceAndSucceedsAgain) {
    Resources& pool = *project->Resources();
    const int32_t before = pool.Count();
    EXPECT_TRUE(Action("ADDRESOURCE('Mei Chen')"));
    ASSERT_EQ(pool.Count(), before + 1);
    EXPECT_EQ(pool.Item(before + 1)->Name(), "Mei Chen");

    // A worker in the pool already, deferred or not: success, and the pool as it was.
    EXPECT_TRUE(Action("ADDRESOURCE('MEI CHEN')"));
    EXPECT_TRUE(Action("ADDRESOURCE('RAJ PATEL')"));
    Outcome missing = Call("ADDRESOURCE", {Str("NOBODY")});
    EXPECT_TRUE(missing.failed);
    EXPECT_NE(missing.failure.find("NOBODY"), std::string::npos) << missing.failure;
    EXPECT_TRUE(Call("ADDRESOURCE", {test::Keyword("ACTIVE")}).failed);
    EXPECT_EQ(pool.Count(), before + 1);
}

TEST_F(DeferredRowBuiltins, AddTaskAddsTheDeferredTaskOnceAndSucceedsAgain) {
    const int32_t before = project->Count();
    EXPECT_TRUE(Action("ADDTASK(7)"));
    ASSERT_EQ(project->Count(), before + 1);
    EXPECT_EQ(project->Item("7")->Name(), "Security Review");
    EXPECT_EQ(project->Network().PredecessorIds("7"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(scopeChanges, 1);

    // Again: success, with the task as it was and no second scope change.
    EXPECT_TRUE(Action("ADDTASK(7)"));
    EXPECT_TRUE(Action("ADDTASK(3)"));
    // A number without a row, or a text: refused, and no scope change.
    for (const TokenPtr& id : {Num(99), Num(7.5), Str("7")}) {
        Outcome outcome = Call("ADDTASK", {id});
        EXPECT_TRUE(outcome.failed) << id->Value().ToString();
        EXPECT_TRUE(outcome.left.empty());
        if (id->Kind() == Token::Number) {
            EXPECT_NE(outcome.failure.find(id->Value().ToString()), std::string::npos) << outcome.failure;
        }
    }
    EXPECT_EQ(project->Count(), before + 1);
    EXPECT_EQ(scopeChanges, 1);
}

TEST_F(DeferredRowBuiltins, SeveralCallsInOneActionEachTakeTheirOwnArgument) {
    EXPECT_TRUE(Action("ADDREFERENCE('SECURITYMEMO'); ADDRESOURCE('MEI CHEN')"));
    EXPECT_EQ(added.size(), 1u);
    EXPECT_NE(project->Resources()->Worker("Mei Chen"), nullptr);
    EXPECT_TRUE(Messages().empty());
    // A failing call reports once and stops the action there.
    EXPECT_FALSE(Action("ADDREFERENCE('NOSUCHMEMO') ADDRESOURCE('NOBODY')"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Evaluation of Condition Id: 9 resulted in an error.\r\n\r\n"
                             "'ADDREFERENCE('NOSUCHMEMO') ADDRESOURCE('NOBODY')'\r\n\r\n"
                             "ADDREFERENCE: the scenario has no reference NOSUCHMEMO.");
}

}  // namespace
}  // namespace qm
