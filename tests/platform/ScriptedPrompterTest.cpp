/*
 * Checks a headless prompter that answers message boxes, condition dialogs and work-completed
 * questions from separate queues of scripted answers, and records every question it is asked. When
 * a message-box queue is empty it gives the default answer if the box offers that button,
 * otherwise the box's first button. An empty work-completed queue gives No. A scripted answer the
 * dialog cannot show raises InvalidArgument. Condition dialogs are recorded in their own list,
 * while work-completed questions join the message-box questions.
 */
#include <gtest/gtest.h>

#include "platform/headless/ScriptedPrompter.h"
#include "runtime/RuntimeError.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

TEST(ScriptedPrompter, AnswersInOrderAndRecordsEveryQuestion) {
    ScriptedPrompter prompter;
    // Both answers are queued by one call and are taken front to back, one per box.
    prompter.Answer({MsgResult::No, MsgResult::Retry});
    EXPECT_EQ(prompter.MessageBox("Run the week?", MsgButtons::YesNo, MsgIcon::Question, "Work Week"), MsgResult::No);
    EXPECT_EQ(prompter.MessageBox("Disk full.", MsgButtons::RetryCancel, MsgIcon::Critical, ""), MsgResult::Retry);
    // Each box used one answer, so no answer is left over for a later box.
    EXPECT_EQ(prompter.PendingAnswers(), 0u);

    ASSERT_EQ(prompter.Questions().size(), 2u);
    const auto& first = prompter.Questions()[0];
    EXPECT_EQ(first.title, "Work Week");
    EXPECT_EQ(first.text, "Run the week?");
    EXPECT_EQ(first.buttons, MsgButtons::YesNo);
    EXPECT_EQ(first.icon, MsgIcon::Question);
    // An empty title is recorded exactly as given.
    EXPECT_EQ(prompter.Questions()[1].title, "");
}

TEST(ScriptedPrompter, EmptyQueueGivesTheDefaultWhenOfferedElseTheFirstButton) {
    ScriptedPrompter prompter;
    EXPECT_EQ(prompter.MessageBox("q", MsgButtons::YesNoCancel, MsgIcon::None, "t"), MsgResult::Yes);
    EXPECT_EQ(prompter.MessageBox("q", MsgButtons::AbortRetryIgnore, MsgIcon::None, "t"), MsgResult::Abort);
    // The SetDefaultAnswer call changes only the fallback answer. OKCancel offers Cancel, so
    // Cancel is given. OK offers only OK, so the first button wins.
    prompter.SetDefaultAnswer(MsgResult::Cancel);
    EXPECT_EQ(prompter.MessageBox("q", MsgButtons::OKCancel, MsgIcon::None, "t"), MsgResult::Cancel);
    EXPECT_EQ(prompter.MessageBox("q", MsgButtons::OK, MsgIcon::None, "t"), MsgResult::OK);
}

TEST(ScriptedPrompter, AnswerThatIsNotAButtonOfTheBoxIsAnError) {
    ScriptedPrompter prompter;
    // Yes is queued for a box whose only button is OK.
    prompter.Answer(MsgResult::Yes);
    try {
        prompter.MessageBox("Saved.", MsgButtons::OK, MsgIcon::Information, "Save");
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), ErrorNumber::InvalidArgument);
        // The description quotes the box text, so the refused question can be found.
        EXPECT_NE(error.Description().find("Saved."), std::string::npos);
    }
    // The question is recorded even though its scripted answer was refused.
    EXPECT_EQ(prompter.Questions().size(), 1u);
}

TEST(ScriptedPrompter, ConditionDialogAnswersFromItsOwnQueue) {
    ScriptedPrompter prompter;
    // Queues one condition answer that picks option 2.
    prompter.AnswerCondition({2, true});
    EXPECT_EQ(prompter.ConditionResponse("T", "M", {"a", "b"}).result, 2);
    EXPECT_EQ(prompter.ConditionResponse("T", "M", {}).result, 0);  // queue empty: nothing to choose
    EXPECT_EQ(prompter.ConditionResponse("T", "M", {"a"}).result, 1);  // queue empty: the first option
    ASSERT_EQ(prompter.ConditionDialogs().size(), 3u);
    // The prompts are stored as passed, in order.
    EXPECT_EQ(prompter.ConditionDialogs()[0].prompts[1], "b");
    // Condition dialogs never land in the message-box question list.
    EXPECT_TRUE(prompter.Questions().empty());
    // Option 3 of a two-option dialog does not exist, so it is refused.
    prompter.AnswerCondition({3, true});
    EXPECT_EQ(test::ErrorOf([&] { prompter.ConditionResponse("T", "M", {"a", "b"}); }), ErrorNumber::InvalidArgument);
}

TEST(ScriptedPrompter, WorkCompletedAnswersFromItsOwnQueueThenNo) {
    ScriptedPrompter prompter;
    prompter.Answer(MsgResult::Yes);  // for message boxes only
    prompter.AnswerWorkCompleted(MsgResult::Yes);
    EXPECT_EQ(prompter.WorkCompleted("q"), MsgResult::Yes);
    EXPECT_EQ(prompter.WorkCompleted("q"), MsgResult::No);
    // The message-box answer is still queued, which shows work-completed questions never draw from
    // it.
    EXPECT_EQ(prompter.PendingAnswers(), 1u);
    // Both work-completed questions are recorded among the message-box questions.
    EXPECT_EQ(prompter.Questions().size(), 2u);
    // Cancel is refused as a work-completed answer, unlike Yes.
    prompter.AnswerWorkCompleted(MsgResult::Cancel);
    EXPECT_EQ(test::ErrorOf([&] { prompter.WorkCompleted("q"); }), ErrorNumber::InvalidArgument);
}

}  // namespace
}  // namespace qm
