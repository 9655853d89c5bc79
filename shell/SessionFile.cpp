#include "shell/SessionFile.h"

#include <exception>

#include "references/References.h"
#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/RuntimeError.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "simulation/RuleEngine.h"
#include "workforce/Resources.h"

namespace qm {

namespace {

const char* const kSource = "Quillmarsh.SessionFile";

// One message per failure, naming the file; the class-name mismatch keeps its own wording.
[[noreturn]] void RaiseFor(const std::string& fileName, const std::string& doing, int32_t number,
                           const std::string& description) {
    if (number == ErrorNumber::ClassNameMismatch || description.find("'" + fileName + "'") != std::string::npos)
        throw RuntimeError(number, description, kSource);
    throw RuntimeError(number, "The session file '" + fileName + "' could not be " + doing + ": " + description, kSource);
}

// Runs `action`, turning whatever it raises into one error naming the file.
template <typename Action>
void NamingTheFile(const std::string& fileName, const std::string& doing, Action action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        RaiseFor(fileName, doing, error.Number(), error.Description());
    } catch (const std::exception& error) {
        RaiseFor(fileName, doing, ErrorNumber::DamagedSessionFile, error.what());
    }
}

// Earlier versions saved the project of a scenario whose load stopped part-way. Such a project
// lacks the parts loaded after the stop, and no week moves it. A whole load always has a task, so
// a project without one is such a file. A whole load may have no worker, held back for its rules
// to add or none at all; a load that stopped before the workers stopped before the rules and the
// references too, so a project without a worker is such a file only when it has neither of those.
void RefuseAStoppedLoad(Project& project) {
    const bool hasWorker = project.Resources() && project.Resources()->Count() > 0;
    const bool hasRule = (project.Conditions() && project.Conditions()->Count() > 0) ||
                         (project.FiredConditions() && project.FiredConditions()->Count() > 0);
    const bool hasReference = project.References()->Count() > 0;
    const char* missing = project.Count() == 0                        ? "task"
                          : !hasWorker && !hasRule && !hasReference ? "worker, no rule and no reference"
                                                                    : nullptr;
    if (missing)
        Raise(ErrorNumber::InvalidArgument, kSource,
              std::string("it was saved after its scenario failed to load, and its project has no ") + missing +
                  ", so there is no session to continue.");
}

}  // namespace

bool WriteSessionFile(const std::string& fileName, const AppSettings& settings, const Project& project,
                      const std::string& history, Archive::OnFileError onError) {
    Archive archive;
    if (!archive.OpenArchive(fileName, Archive::Mode::Write, onError)) return false;
    bool written = false;
    NamingTheFile(fileName, "saved", [&] {
        archive.WriteObject(settings);
        archive.WriteObject(project);
        archive.WriteProperty(history);
        written = archive.CloseArchive();
    });
    return written;
}

std::optional<SessionContents> ReadSessionFile(const std::string& fileName) {
    Archive archive;
    if (!archive.OpenArchive(fileName, Archive::Mode::Read)) return std::nullopt;
    SessionContents session{std::make_shared<AppSettings>(), std::make_shared<Project>(), {}};
    std::shared_ptr<Project> previous = CurrentProject();
    SetCurrentProject(session.project);
    try {
        NamingTheFile(fileName, "read", [&] {
            archive.ReadObject(*session.settings);
            archive.ReadObject(*session.project);
            archive.ReadProperty(session.history);
            archive.CloseArchive();
            RefuseAStoppedLoad(*session.project);
        });
    } catch (...) {
        SetCurrentProject(previous);
        throw;
    }
    // Kept while the scenario database is at hand: the plan's checks need them should it move.
    session.project->PlanNames();
    SetCurrentSettings(session.settings);
    return session;
}

}  // namespace qm
