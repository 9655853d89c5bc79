#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/simrun/SimRunOptions.h"
#include "tests/simrun/SimRunPrompter.h"
#include "tests/simrun/StaffFixture.h"
#include "tests/support/MemorySettingsStore.h"

namespace qm {
class AppSettings;
class Project;
}  // namespace qm

namespace qm::simrun {

// One headless session as the program runs it: a new session from the scenario (or one read
// from a session file), then week after week with the fixture's staffing and the autopilot
// applied before each, the learner's questions answered by the prompter; finally the files
// asked for. Installs its own platform services for the process while it exists. The phases
// are public for the benchmarks.
class SimRun {
public:
    explicit SimRun(SimRunOptions options);
    ~SimRun();

    // Runs everything and returns the exit status: Success, or RunFailed when the model failed
    // during a week, the project stopped at a limit or, with no number of weeks given, the
    // project did not complete within 1000 weeks (one line on standard error says which); the
    // files asked for are written in every case. Bad input raises InputError.
    int Execute();

    // Reads the staffing fixture and builds or opens the session with the options' settings.
    void Start();
    // Staffs the week about to run (fixture, then autopilot) and runs it; model errors propagate.
    // A week undone as the project stopped leaves only the reason in the history.
    void RunOneWeek();
    // A project that stopped at a limit is not complete, though its Complete event was raised.
    bool IsComplete() const;
    bool IsStopped() const;
    // Writes the session file; a failure raises InputError.
    void Save(const std::string& fileName) const;
    Project& CurrentProject() { return *project_; }
    // Every status line of the session so far, each followed by CR LF.
    const std::string& History() const { return history_; }
    // The error boxes shown so far and the run-time error that stopped the run, in order.
    const std::vector<RunError>& Errors() const { return prompter_.Errors(); }

private:
    void InstallPlatform();
    void NewSession();
    void OpenSession();
    void ApplySettings();
    // Runs the weeks asked for; false (after saying why) when the run could not go on.
    bool RunWeeks();
    void WriteOutputs();

    SimRunOptions options_;
    SimRunPrompter prompter_;
    test::MemorySettingsStore settingsStore_;
    std::optional<StaffFixture> staff_;
    std::shared_ptr<AppSettings> settings_;
    std::shared_ptr<Project> project_;
    std::string history_;
    bool completed_ = false;
};

}  // namespace qm::simrun
