/*
 * Checks that Trap runs an action and returns true when it completes, and that a raised runtime
 * error or any other exception instead shows one critical OK message through the platform prompter
 * and makes Trap return false. The fixture points Platform().prompter at a ScriptedPrompter whose
 * Questions record each message shown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/headless/ScriptedPrompter.h"
#include "runtime/ErrorTrap.h"
#include "tests/support/PlatformScope.h"

namespace qm {
namespace {

class ErrorTrapTest : public ::testing::Test {
protected:
    ErrorTrapTest() { Platform().prompter = &prompter_; }

    test::PlatformScope scope_;
    ScriptedPrompter prompter_;
};

TEST_F(ErrorTrapTest, AnErrorIsShownOnceWithItsNumberModuleAndProcedureAndTheRestIsAbandoned) {
    bool rest = false;
    // Raise throws out of the lambda, so the line setting rest never runs.
    EXPECT_FALSE(Trap("frmApp", "WorkWeekBtnClick", [&] {
        Raise(ErrorNumber::Overflow, "Quillmarsh.Project");
        rest = true;
    }));
    EXPECT_FALSE(rest);
    ASSERT_EQ(prompter_.Questions().size(), 1u);
    const auto& shown = prompter_.Questions().front();
    EXPECT_EQ(shown.title, "Quillmarsh Error");
    EXPECT_EQ(shown.icon, MsgIcon::Critical);
    EXPECT_EQ(shown.buttons, MsgButtons::OK);
    // The text gives the error number and description, then module and procedure as passed to Trap
    // and the source as passed to Raise.
    EXPECT_EQ(shown.text,
              "Run-time error 6:\n\nOverflow\n\nModule: frmApp\nProcedure: WorkWeekBtnClick\n"
              "Source: Quillmarsh.Project\n\nThe operation has been abandoned.");
}

TEST_F(ErrorTrapTest, OtherExceptionsAreShownToo) {
    // A std::runtime_error has no error number; its message and the procedure name still appear in
    // the text.
    EXPECT_FALSE(Trap("frmApp", "Autosave", [] { throw std::runtime_error("disk gone"); }));
    ASSERT_EQ(prompter_.Questions().size(), 1u);
    EXPECT_NE(prompter_.Questions().front().text.find("disk gone"), std::string::npos);
    EXPECT_NE(prompter_.Questions().front().text.find("Procedure: Autosave"), std::string::npos);
}

TEST_F(ErrorTrapTest, AnActionThatSucceedsShowsNothing) {
    int runs = 0;
    // The action runs exactly once and nothing is shown.
    EXPECT_TRUE(Trap("frmApp", "mnuSaveItem_Click", [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(prompter_.Questions().empty());
}

}  // namespace
}  // namespace qm
