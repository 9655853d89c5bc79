// The session-file reader on arbitrary bytes: every input must end in a session read or in one
// reported error, with the current project left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "conditions/ConditionRules.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RuntimeError.h"
#include "shell/SessionFile.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"

namespace {

class SilentPrompter : public qm::Prompter {
public:
    qm::MsgResult MessageBox(const std::string&, qm::MsgButtons, qm::MsgIcon, const std::string&) override {
        return qm::MsgResult::Cancel;
    }
};

std::string Setup() {
    static SilentPrompter prompter;
    qm::Platform().prompter = &prompter;
    qm::InstallConditionRules();
    qm::SetCurrentProject(std::make_shared<qm::Project>());
    return (std::filesystem::temp_directory_path() / ("qm_session_fuzz_" + std::to_string(getpid()) + ".qlf"))
        .string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = Setup();
    std::shared_ptr<qm::Project> current = qm::CurrentProject();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        qm::ReadSessionFile(path);
    } catch (const qm::RuntimeError&) {
        // A damaged file is reported; the session in use must not have changed.
        if (qm::CurrentProject() != current) std::abort();
    }
    qm::SetCurrentProject(current);
    std::filesystem::remove(path);
    return 0;
}
