/*
 * Routes rule requests to whichever shell was installed last, falling back to the shared request
 * log while none is.
 */
#include "conditions/ShellServices.h"

#include "conditions/ScriptRequestLog.h"

namespace qm {

namespace {
ShellServices* installedShell = nullptr;
}  // namespace

ShellServices& CurrentShellServices() { return installedShell ? *installedShell : ScriptRequestLog::Instance(); }

void InstallShellServices(ShellServices* shell) { installedShell = shell; }

}  // namespace qm
