/*
 * Test base that builds an SQLite scenario from the shared fixture script and the rules script a
 * subclass names, then loads it as the current project with fixed settings. The constructor
 * installs the settings store and prompter before anything else, so the saved Database key and any
 * prompts land in the test's objects. Status lines and completions are collected from the
 * project's events for assertions. Fired and HasLine read that state back after the subclass runs
 * its weeks.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "conditions/ScriptRequestLog.h"
#include "platform/headless/ScriptedPrompter.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/AppSettings.h"
#include "runtime/RandomSource.h"
#include "runtime/Registry.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"

namespace qm::test {

// The fixture scenario with the rules of tests/fixtures/<rules>.sql added, run week by week as
// the program runs it: every rule enabled, Randomize off, the random source seeded, Dana on
// task 1.
class RulesScenarioRun : public ::testing::Test {
protected:
    // The database path is saved as the Database app value into the memory store; Randomize off
    // and Seed(1) make every random draw repeat from run to run.
    explicit RulesScenarioRun(const std::string& rules) {
        Platform().settingsStore = &store;
        Platform().prompter = &prompter;
        InstallSqliteScenarioDatabase();
        SaveAppRegKeyValue("Database", BuildScenario(rules + ".db", {"tests/fixtures/fixture.sql",
                                                                     "tests/fixtures/" + rules + ".sql"}));
        settings->SetRandomize(false);
        SetCurrentSettings(settings);
        SetCurrentProject(project);
        project->Load();
        project->Events().Status.Connect([this](const std::string& line) { status.push_back(line); });
        project->Events().Complete.Connect([this] { ++completions; });
        Random().Seed(1);
        ScriptRequestLog::Instance().Clear();
    }
    // The current project and settings are cleared so the next test does not start with this
    // one's.
    ~RulesScenarioRun() override {
        ScriptRequestLog::Instance().Clear();
        SetCurrentProject(nullptr);
        SetCurrentSettings(nullptr);
    }

    std::vector<int32_t> Fired() const {
        std::vector<int32_t> ids;
        for (const auto& rule : *project->FiredConditions()) ids.push_back(rule->Id());
        return ids;
    }
    bool HasLine(const std::string& text) const {
        for (const auto& line : status)
            if (line == text) return true;
        return false;
    }

    PlatformScope platform;
    MemorySettingsStore store;
    ScriptedPrompter prompter;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>();
    std::shared_ptr<Project> project = std::make_shared<Project>();
    std::vector<std::string> status;
    int completions = 0;
};

}  // namespace qm::test
