#include "tests/simrun/SimRun.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "conditions/ConditionRules.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/AppSettings.h"
#include "runtime/Platform.h"
#include "runtime/RandomSource.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "shell/Autopilot.h"
#include "shell/SessionFile.h"
#include "shell/WeekToRun.h"
#include "shell/ui/AdminPassword.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRunErrors.h"
#include "tests/simrun/SimRunReport.h"

namespace qm::simrun {

namespace {

// Further than any scenario runs: a project still open after this many weeks is stuck.
constexpr int32_t MaxWeeks = 1000;

std::string Describe(const RuntimeError& error) {
    return error.Description() + (error.Source().empty() ? "" : " (" + error.Source() + ")");
}

void RequireFile(const std::string& path, const std::string& what) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw InputError(path + ": no such " + what);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw InputError(path + ": cannot write the file");
}

}  // namespace

SimRun::SimRun(SimRunOptions options) : options_(std::move(options)), prompter_(options_.answer, options_.answerNumber) {}

SimRun::~SimRun() {
    SetCurrentProject(nullptr);
    SetCurrentSettings(nullptr);
    Platform().prompter = nullptr;
    Platform().settingsStore = nullptr;
    Platform().digestPassword = nullptr;
}

int SimRun::Execute() {
    Start();
    const bool ran = RunWeeks();
    WriteOutputs();
    return ran ? Success : RunFailed;
}

void SimRun::Start() {
    InstallPlatform();
    RequireFile(options_.database, "scenario database");
    if (options_.staffFile) staff_ = StaffFixture::Read(*options_.staffFile);
    if (options_.openSession)
        OpenSession();
    else
        NewSession();
    ApplySettings();
    project_->Events().Status.Connect([this](const std::string& text) { history_ += text + "\r\n"; });
    project_->Events().Complete.Connect([this] { completed_ = true; });
    // Seeded as the run starts, so that its weeks draw the same whatever ran before it in the
    // process, however they are run.
    if (options_.seed) Random().Seed(*options_.seed);
}

void SimRun::RunOneWeek() {
    if (staff_) staff_->Apply(*project_, WeekToRun(*project_));
    Autopilot(*settings_, *project_);
    const size_t historyAtWeekStart = history_.size();
    project_->RunWeek();
    // A week undone because the project stopped leaves the reason in place of its lines.
    if (!project_->StopReason().empty()) {
        history_.resize(historyAtWeekStart);
        history_ += project_->StopReason() + "\r\n";
    }
}

void SimRun::InstallPlatform() {
    Platform().prompter = &prompter_;
    Platform().settingsStore = &settingsStore_;
    InstallSqliteScenarioDatabase();
    InstallConditionRules();
    // A clear-text password from an old session file is kept as its digest, as the program keeps it.
    Platform().digestPassword = StoredPasswordForm;
    SaveAppRegKeyValue("Database", options_.database);
}

void SimRun::NewSession() {
    std::unique_ptr<ScenarioDatabase> database;
    try {
        database = Platform().openDatabase(options_.database);
    } catch (const RuntimeError& error) {
        throw InputError(options_.database + ": " + Describe(error));
    }
    settings_ = std::make_shared<AppSettings>();
    SetCurrentSettings(settings_);
    // As at start-up: staffing follows the configuration row when there is one that says, and
    // stays enabled otherwise (a scenario without the table or the field included).
    try {
        const auto rows = database->ReadWhere("Configuration", "Name", Variant(std::string("Default")));
        if (!rows.empty() && !rows.front()["EnableStaffing"].IsNull())
            settings_->SetEnableStaffing(rows.front()["EnableStaffing"].ToBool());
    } catch (const RuntimeError&) {
    }
    settings_->SetDifficulty(5);
    project_ = std::make_shared<Project>();
    SetCurrentProject(project_);
    try {
        project_->Load(*database);
    } catch (const RuntimeError& error) {
        throw InputError(options_.database + ": cannot load the scenario: " + Describe(error));
    }
}

void SimRun::OpenSession() {
    const std::string& path = *options_.openSession;
    RequireFile(path, "session file");
    std::optional<SessionContents> contents;
    try {
        contents = ReadSessionFile(path);
    } catch (const RuntimeError& error) {
        throw InputError(path + ": " + Describe(error));
    }
    if (!contents) throw InputError(path + ": cannot open the session file");
    settings_ = contents->settings;
    project_ = contents->project;
    history_ = contents->history;
}

void SimRun::ApplySettings() {
    if (options_.autopilot) settings_->SetAutopilot(true);
    if (options_.randomize) settings_->SetRandomize(*options_.randomize);
    if (options_.diagnostics) settings_->SetDiagnostics(true);
}

bool SimRun::RunWeeks() {
    const int32_t weeks = options_.weeks.value_or(MaxWeeks);
    for (int32_t run = 0; run < weeks && !IsComplete() && !IsStopped(); ++run) {
        const int16_t week = WeekToRun(*project_);
        prompter_.SetWeek(week);
        const size_t historyAtWeekStart = history_.size();
        const bool completedAtWeekStart = completed_;
        try {
            RunOneWeek();
        } catch (const RuntimeError& error) {
            // The failed week was undone: its status lines and any completion go too, so a
            // saved session is the one before the week.
            history_.resize(historyAtWeekStart);
            completed_ = completedAtWeekStart;
            std::cerr << "qm-simrun: week " << week << ": " << OneLine(Describe(error)) << '\n';
            // The program would show it in its run-time error box.
            prompter_.KeepError("Quillmarsh Error", Describe(error));
            prompter_.SetWeek(0);
            return false;
        }
        prompter_.SetWeek(0);
    }
    if (IsStopped()) {
        std::cerr << "qm-simrun: " << OneLine(project_->StopReason()) << '\n';
        return false;
    }
    if (!options_.weeks && !IsComplete()) {
        std::cerr << "qm-simrun: the project is not complete after " << MaxWeeks << " weeks\n";
        return false;
    }
    return true;
}

void SimRun::Save(const std::string& fileName) const {
    try {
        if (!WriteSessionFile(fileName, *settings_, *project_, history_))
            throw InputError(fileName + ": cannot write the session file");
    } catch (const RuntimeError& error) {
        throw InputError(fileName + ": " + Describe(error));
    }
}

void SimRun::WriteOutputs() {
    if (options_.saveSession) Save(*options_.saveSession);
    if (options_.statusFile) WriteTextFile(*options_.statusFile, history_);
    if (options_.jsonFile) WriteTextFile(*options_.jsonFile, SimRunReport(*project_, IsComplete(), prompter_.Errors()));
}

bool SimRun::IsComplete() const {
    return !IsStopped() && (completed_ || project_->PercentComplete() >= 100);
}

bool SimRun::IsStopped() const { return !project_->StopReason().empty(); }

}  // namespace qm::simrun
