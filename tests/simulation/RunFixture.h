#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/ScriptedPrompter.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/AppSettings.h"
#include "runtime/Platform.h"
#include "runtime/RandomSource.h"
#include "runtime/Registry.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/simulation/WeekSteps.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Resources.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/Worker.h"

namespace qm::test {

// The fixture scenario loaded into the current project, as a run starts: a scripted prompter,
// settings with Randomize off and no condition enabled, the random source seeded, and every
// status line kept.
class RunFixture {
public:
    RunFixture() {
        Platform().settingsStore = &store;
        Platform().prompter = &prompter;
        InstallSqliteScenarioDatabase();
        SaveAppRegKeyValue("Database", FixtureDatabasePath());
        settings = std::make_shared<AppSettings>();
        settings->SetRandomize(false);
        settings->SetConditionMode(2);
        SetCurrentSettings(settings);
        project = std::make_shared<Project>();
        SetCurrentProject(project);
        project->Load();
        project->Events().Status.Connect([this](const std::string& line) { status.push_back(line); });
        Random().Seed(1);
    }
    ~RunFixture() {
        SetCurrentProject(nullptr);
        SetCurrentSettings(nullptr);
    }
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    WeekSteps Steps() { return WeekSteps(*project); }

    Worker& WorkerNamed(const std::string& name) { return *project->Resources()->Item(name); }

    // Puts the worker on the project with these tasks in its slots.
    Worker& Staff(const std::string& name, const std::vector<std::string>& tasks) {
        Worker& worker = WorkerNamed(name);
        worker.SetStatus(Worker::OnProject);
        for (int16_t slot = 1; slot <= 3; ++slot)
            worker.SetTaskAssignment(slot, slot <= static_cast<int16_t>(tasks.size()) ? tasks[slot - 1] : "");
        return worker;
    }

    // The current week's team meetings and conferences.
    WeeklyMeetings& CurrentMeetings() {
        auto history = project->MeetingHistory();
        return *history->Item(history->Count());
    }

    // Attendance the absence draw can never miss, or always makes.
    static void AlwaysPresent(Worker& worker) {
        worker.SetAttendanceProbability(1.0);
        worker.SetMtgAttendanceProbability(1.0);
        worker.SetMorale(1.0);
        worker.SetEnergy(1.0);
    }
    static void AlwaysAbsent(Worker& worker) { worker.SetAttendanceProbability(0.0); }

    PlatformScope platform;
    MemorySettingsStore store;
    ScriptedPrompter prompter;
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<Project> project;
    std::vector<std::string> status;
};

}  // namespace qm::test
