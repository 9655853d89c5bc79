#pragma once

#include <memory>

namespace qm {

class AppSettings;
class Project;

// The one project and the one settings object of the running session, reachable from anywhere.
// The main window and the session-file reader install them; the rest of the model only reads them.

// The current project; none until the main window installs its first one.
std::shared_ptr<Project> CurrentProject();
// Installs the current project (a session being opened installs its new project before
// reading into it, so that objects read can reach it).
void SetCurrentProject(std::shared_ptr<Project> project);

// The current settings, created with their defaults on first use.
std::shared_ptr<AppSettings> CurrentSettings();
// Replaces the current settings (an opened session brings its own); none means defaults on next use.
void SetCurrentSettings(std::shared_ptr<AppSettings> settings);

}  // namespace qm
