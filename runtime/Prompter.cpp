/*
 * Maps each button set to its answers in button order, and gives the default "Work Completed"
 * question, which asks through the prompter's own MessageBox.
 */
#include "runtime/Prompter.h"

namespace qm {

std::vector<MsgResult> ButtonResults(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK: return {MsgResult::OK};
    case MsgButtons::OKCancel: return {MsgResult::OK, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    }
    // A value outside the six button sets falls through the switch and answers as a plain OK box.
    return {MsgResult::OK};
}

MsgResult Prompter::WorkCompleted(const std::string& text) {
    // A Yes/No box with no icon; any answer besides Yes counts as No to callers.
    return MessageBox(text, MsgButtons::YesNo, MsgIcon::None, "Work Completed");
}

}  // namespace qm
