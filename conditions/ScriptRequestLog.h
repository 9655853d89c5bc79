#pragma once

#include <string>
#include <vector>

#include "conditions/ShellServices.h"

namespace qm {

// Stands in for the shell where there is none (headless runs, tests): keeps each script
// request and reports it in the current project's status text.
class ScriptRequestLog final : public ShellServices {
public:
    // The one log that CurrentShellServices gives while no shell is installed.
    static ScriptRequestLog& Instance();

    void PlayScript(const std::string& name) override;
    // The names requested so far, oldest first.
    const std::vector<std::string>& Requests() const { return requests_; }
    void Clear() { requests_.clear(); }

private:
    std::vector<std::string> requests_;
};

}  // namespace qm
