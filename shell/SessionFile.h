#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/Archive.h"

namespace qm {

class AppSettings;
class Project;

// A session file holds, in this order and nothing else: the settings record, the project record
// and the history text.
struct SessionContents {
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<Project> project;
    std::string history;
};

// Writes a whole session, atomically: the file is replaced only when everything was written.
// False when the file could not be opened or written (a full disk, a session larger than a
// session file may be) and the learner cancelled the "File Error" question, or, with GiveUp,
// without asking; the old file is then as it was. A record that could not be made raises a
// RuntimeError naming the file and leaves the old file as it was.
bool WriteSessionFile(const std::string& fileName, const AppSettings& settings, const Project& project,
                      const std::string& history, Archive::OnFileError onError = Archive::OnFileError::Ask);

// Reads a session into a new AppSettings and a new Project. The new project is the current one
// while it is read (its conditions take it as theirs) and stays current afterwards, and the new
// settings become current. The project keeps the names its plan may use from the scenario
// database while it is there (Project::PlanNames). Nothing when the file could not be opened and the learner cancelled.
// A damaged file raises one RuntimeError naming the file (a record of the wrong class gives the
// class-name mismatch error), and so does a session saved after its scenario failed to load (its
// project has no task, or no worker, no rule and no reference); the current project and
// settings are then as they were before. Opening refuses what is no regular file or larger than a
// session file can be, naming why, in the "File Error" question.
std::optional<SessionContents> ReadSessionFile(const std::string& fileName);

}  // namespace qm
