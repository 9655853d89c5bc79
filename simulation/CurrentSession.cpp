/*
 * Holds the session's current project and settings in function-local statics, each created on
 * first call. The project slot stays empty until set; the settings slot fills itself with defaults
 * whenever it is read empty.
 */
#include "simulation/CurrentSession.h"

#include "runtime/AppSettings.h"

namespace qm {

namespace {
std::shared_ptr<Project>& ProjectSlot() {
    static std::shared_ptr<Project> project;
    return project;
}
std::shared_ptr<AppSettings>& SettingsSlot() {
    static std::shared_ptr<AppSettings> settings;
    return settings;
}
}  // namespace

std::shared_ptr<Project> CurrentProject() { return ProjectSlot(); }

void SetCurrentProject(std::shared_ptr<Project> project) { ProjectSlot() = std::move(project); }

std::shared_ptr<AppSettings> CurrentSettings() {
    if (!SettingsSlot()) SettingsSlot() = std::make_shared<AppSettings>();
    return SettingsSlot();
}

void SetCurrentSettings(std::shared_ptr<AppSettings> settings) { SettingsSlot() = std::move(settings); }

}  // namespace qm
