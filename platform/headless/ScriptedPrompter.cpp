#include "platform/headless/ScriptedPrompter.h"

#include <algorithm>

#include "core/RuntimeError.h"

namespace qm {

MsgResult ScriptedPrompter::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title) {
    questions_.push_back({title, text, buttons, icon});
    std::vector<MsgResult> offered = ButtonResults(buttons);
    auto isOffered = [&](MsgResult result) { return std::find(offered.begin(), offered.end(), result) != offered.end(); };
    if (answers_.empty()) return defaultAnswer_ && isOffered(*defaultAnswer_) ? *defaultAnswer_ : offered.front();
    MsgResult answer = answers_.front();
    answers_.pop_front();
    if (!isOffered(answer))
        Raise(ErrorNumber::InvalidArgument, "ScriptedPrompter",
              "The scripted answer " + std::to_string(static_cast<int>(answer)) +
                  " is not a button of the message \"" + text + "\".");
    return answer;
}

}  // namespace qm
