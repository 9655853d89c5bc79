#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conditions/Condition.h"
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
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// Every response of every rule of the demo course, run with each of its workers as the rule's
// worker, shows no error box: a learner may meet any of them, with any worker, in any order.
// The first round adds the workers the rules bring in; then every worker of the pool is put on
// the project, so that the scalings reach all of them, and each takes every response in turn.
TEST(DemoRuleActions, RunForEveryWorkerWithoutABox) {
    test::PlatformScope platform;
    test::MemorySettingsStore store;
    ScriptedPrompter prompter;
    Platform().settingsStore = &store;
    Platform().prompter = &prompter;
    InstallSqliteScenarioDatabase();
    auto settings = std::make_shared<AppSettings>();
    settings->SetRandomize(false);
    SetCurrentSettings(settings);
    Random().Seed(1);
    const std::string database = test::BuildScenario("demo-rule-actions.db", {"data/scenarios/demo.sql"});
    SaveAppRegKeyValue("Database", database);
    auto project = std::make_shared<Project>();
    SetCurrentProject(project);
    project->Load();

    auto runEveryResponse = [&](const std::string& worker) {
        for (const auto& condition : *project->Conditions()) {
            for (int response = 1; response <= 3; ++response) {
                condition->SetActiveEntity(worker);
                condition->ActionObject(response).Evaluate();
                for (const auto& question : prompter.Questions())
                    ADD_FAILURE() << "rule " << condition->Id() << ", response " << response << ", worker " << worker
                                  << ": " << question.title << ": " << question.text;
                prompter = ScriptedPrompter();
            }
        }
    };
    runEveryResponse(project->Resources()->Item(1)->Name());
    std::vector<std::string> workers;
    for (const auto& worker : *project->Resources()) {
        worker->SetStatus(Worker::OnProject);
        workers.push_back(worker->Name());
    }
    EXPECT_EQ(workers.size(), SqliteScenarioDatabase(database).ReadTable("Workers").size()) << "every worker added";
    for (const std::string& worker : workers) runEveryResponse(worker);

    SetCurrentProject(nullptr);
    SetCurrentSettings(nullptr);
}

}  // namespace
}  // namespace qm
