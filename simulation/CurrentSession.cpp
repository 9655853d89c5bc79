#include "simulation/CurrentSession.h"

#include "runtime/AppSettings.h"

namespace qm {

namespace {
std::shared_ptr<Project>& CurrentProject() {
    static std::shared_ptr<Project> project;
    return project;
}
std::shared_ptr<AppSettings>& CurrentSettings() {
    static std::shared_ptr<AppSettings> settings;
    return settings;
}
}  // namespace

std::shared_ptr<Project> g_objProject() { return CurrentProject(); }

void SetCurrentProject(std::shared_ptr<Project> project) { CurrentProject() = std::move(project); }

std::shared_ptr<AppSettings> g_objSettings() {
    if (!CurrentSettings()) CurrentSettings() = std::make_shared<AppSettings>();
    return CurrentSettings();
}

void SetCurrentSettings(std::shared_ptr<AppSettings> settings) { CurrentSettings() = std::move(settings); }

}  // namespace qm
