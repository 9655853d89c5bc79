#pragma once

#include <string>

namespace qm {

// What the rules ask of the main window. Ending the project is the project's Complete event,
// and autopilot and difficulty are settings the shell reads, so only starting an assistant
// script needs the shell itself.
class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Starts the assistant script of that file name in the program's scripts folder, unless a
    // script is still playing. The name is a plain file name, already checked.
    virtual void PlayScript(const std::string& name) = 0;
};

// The installed shell, or the ScriptRequestLog when none is installed.
ShellServices& CurrentShellServices();
// Installs the shell (none puts the request log back). The caller keeps it alive.
void InstallShellServices(ShellServices* shell);

}  // namespace qm
