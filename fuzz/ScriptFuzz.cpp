// Assistant scripts on arbitrary bytes: the text is split into lines as a script file is, every
// kept line is parsed and evaluated twice against a recording host, and the whole text is then
// played through the script player with skips to the next section and the conclusion. Run the
// fuzzer with both seed folders: fuzz/corpus/scripts and data/Scripts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "references/AgentCommand.h"
#include "references/AgentScript.h"
#include "references/ScriptFile.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "tests/support/RecordingScriptHost.h"

namespace {

class SilentPrompter : public qm::Prompter {
public:
    qm::MsgResult MessageBox(const std::string&, qm::MsgButtons, qm::MsgIcon, const std::string&) override {
        return qm::MsgResult::OK;
    }
};

std::filesystem::path Setup() {
    static SilentPrompter prompter;
    qm::Platform().prompter = &prompter;
    const auto folder = std::filesystem::temp_directory_path() / ("qm-script-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Data" / "Scripts");
    qm::Platform().programFolder = folder.string();
    return folder / "Data" / "Scripts" / "fuzz.txt";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path scriptFile = Setup();
    const std::string text(reinterpret_cast<const char*>(data), size);

    qm::test::RecordingScriptHost host;
    for (const std::string& source : qm::SplitScriptText(text)) {
        if (source.empty() || source.find('!') != std::string::npos) continue;
        qm::AgentCommand line;
        line.SetSource(source);
        line.Evaluate(host);
        line.Evaluate(host);
        line.IsBookmark(qm::AgentCommand::SectionStart);
        line.IsAgentRequest();
    }

    std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << text;
    qm::AgentScript script(host);
    if (script.LoadScript("fuzz.txt")) {
        script.DoScript();
        script.MoveTo(qm::AgentScript::NextSection);
        script.DoScript();
        script.MoveTo(qm::AgentScript::Conclusion);
    }
    return 0;
}
