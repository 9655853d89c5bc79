#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "conditions/ShellServices.h"
#include "platform/headless/ScriptedPrompter.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/AppSettings.h"
#include "runtime/Platform.h"
#include "runtime/RandomSource.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "shell/SessionFile.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

// Fails to play a script while `fail` is set, noting the day it was asked on.
class FailingShell : public ShellServices {
public:
    void PlayScript(const std::string& name) override {
        askedOnDay = CurrentProject()->CalendarTime();
        if (fail) Raise(ErrorNumber::FileAccessError, "Shell", "The script " + name + " could not be played.");
    }
    bool fail = true;
    int16_t askedOnDay = -1;
};

// The fixture scenario with tests/fixtures/failing-rule.sql, run as the program runs it: every
// rule enabled, Randomize on (so a retried week draws as the first try did), the random source
// seeded, and the failing shell installed.
class ScriptedRuleRun {
public:
    ScriptedRuleRun() {
        Platform().settingsStore = &store;
        Platform().prompter = &prompter;
        InstallSqliteScenarioDatabase();
        SaveAppRegKeyValue("Database", test::BuildScenario("failing-rule.db", {"tests/fixtures/fixture.sql",
                                                                              "tests/fixtures/failing-rule.sql"}));
        settings->SetRandomize(true);
        SetCurrentSettings(settings);
        SetCurrentProject(project);
        project->Load();
        Random().Seed(1);
        InstallShellServices(&shell);
    }
    ~ScriptedRuleRun() {
        InstallShellServices(nullptr);
        SetCurrentProject(nullptr);
        SetCurrentSettings(nullptr);
    }
    ScriptedRuleRun(const ScriptedRuleRun&) = delete;
    ScriptedRuleRun& operator=(const ScriptedRuleRun&) = delete;

    // The session file as the program would save it now.
    Bytes Session() const {
        const std::string path = test::TestTempDir() + "/week-undo.qlf";
        EXPECT_TRUE(WriteSessionFile(path, *settings, *project, "history"));
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    test::PlatformScope platform;
    test::MemorySettingsStore store;
    ScriptedPrompter prompter;
    FailingShell shell;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>();
    std::shared_ptr<Project> project = std::make_shared<Project>();
};

TEST(WeekUndo, ARuleThatFailsMidWeekLeavesTheSessionAsBeforeTheWeekAndTheWeekRunsAgain) {
    Bytes afterTwoWeeks;
    {
        ScriptedRuleRun reference;
        reference.shell.fail = false;
        reference.project->RunWeek();
        reference.project->RunWeek();
        afterTwoWeeks = reference.Session();
    }

    ScriptedRuleRun run;
    run.project->RunWeek();
    const Bytes beforeWeek2 = run.Session();
    const uint32_t randomState = Random().State();
    int redraws = 0;
    run.project->Events().ScopeChange.Connect([&] { ++redraws; });

    std::string description;
    EXPECT_EQ(test::ErrorOf([&] { run.project->RunWeek(); }, &description), ErrorNumber::FileAccessError);

    EXPECT_EQ(run.shell.askedOnDay, 7) << "the rule fails on Wednesday, after two days were run and paid";
    EXPECT_NE(description.find("The script WEEK2.SCR could not be played."), std::string::npos) << description;
    EXPECT_NE(description.find("The week was not run"), std::string::npos) << description;
    EXPECT_TRUE(run.Session() == beforeWeek2) << "the session is byte for byte as before the week";
    EXPECT_EQ(Random().State(), randomState);
    EXPECT_FALSE(run.project->IsRunning());
    EXPECT_EQ(redraws, 1);

    // Retried, the week runs as if it had never failed.
    run.shell.fail = false;
    run.project->RunWeek();
    EXPECT_TRUE(run.Session() == afterTwoWeeks);
}

}  // namespace
}  // namespace qm
