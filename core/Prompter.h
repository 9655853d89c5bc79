#pragma once

#include <string>
#include <vector>

namespace qm {

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// Values as the original runtime numbered them.
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answers a box with these buttons can give, in button order; the first is the default.
std::vector<MsgResult> ButtonResults(MsgButtons buttons);

// Everything the model asks of the learner goes through here: message boxes now, and the
// dialogs the model opens (condition dialog, worker reassignment, work-completed question)
// as later members. The program answers with Qt dialogs; tests answer from a script.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;
};

}  // namespace qm
