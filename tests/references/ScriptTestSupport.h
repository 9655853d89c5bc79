#pragma once

#include <functional>
#include <string>
#include <vector>

#include "references/AgentCommand.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RecordingScriptHost.h"

namespace qm::test {

// Keeps the titles and texts of the message boxes shown, answering OK. `whileShown` stands for
// what the event loop does while a box is open.
class BoxRecorder final : public Prompter {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons, MsgIcon, const std::string& title) override {
        titles.push_back(title);
        texts.push_back(text);
        if (whileShown) whileShown();
        return MsgResult::OK;
    }
    std::vector<std::string> titles;
    std::vector<std::string> texts;
    std::function<void()> whileShown;
};

// A script host, a box recorder and an in-memory settings store, installed for one test.
struct ScriptFixture {
    PlatformScope scope;
    BoxRecorder boxes;
    MemorySettingsStore settings;
    RecordingScriptHost host;

    ScriptFixture() {
        Platform().prompter = &boxes;
        Platform().settingsStore = &settings;
    }
};

// The postfix list as "kind:value" entries, for comparing with worked lines.
inline std::string PostfixText(const AgentCommand& line) {
    std::string text;
    for (const auto& token : line.Postfix()) {
        if (!text.empty()) text += " | ";
        text += std::to_string(token.kind) + ":" + token.value.ToString();
    }
    return text;
}

inline AgentCommand Line(const std::string& source) {
    AgentCommand line;
    line.SetSource(source);
    return line;
}

}  // namespace qm::test
