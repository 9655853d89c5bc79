#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// Fixed numbers, one per answer.
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answers a box with these buttons can give, in button order; the first is the default.
std::vector<MsgResult> ButtonResults(MsgButtons buttons);

// The learner's answer in the condition dialog.
struct ConditionAnswer {
    // The chosen response, 1 to 3; 0 when the dialog offered no option and was closed.
    int16_t result = 0;
    // True when the dialog was closed with its OK button (only then is the choice reported
    // in the status text).
    bool confirmed = false;
};

// A file dialog: open (the file must exist) or save (the path must exist; an existing file is
// overwritten only after asking, a new one is created). `filter` is "Description (*.ext)|*.ext".
struct FileRequest {
    bool save = false;
    std::string title;
    std::string defaultExt;     // without its dot
    std::string initialFolder;
    std::string fileName;       // the name offered; a pattern such as "*.qlf" offers none
    std::string filter;
};

// Everything the model asks of the learner goes through here: message boxes, file dialogs and
// the dialogs the model opens (condition dialog, work-completed question); the Reassign Worker
// dialog, which works on the project, is the simulation's ReassignDialog beside this. The
// program answers with Qt dialogs; tests answer from a script.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;

    // A question of the assistant character, asked in its balloon. `captions` names the
    // buttons in their order (empty keeps the standard names). None when the balloon was closed
    // without a button. The default asks with a message box of the same buttons.
    virtual std::optional<MsgResult> AssistantQuestion(const std::string& prompt, MsgButtons buttons,
                                                       const std::vector<std::string>& captions) {
        return MessageBox(prompt, buttons, MsgIcon::None, "");
    }

    // The modal condition dialog of a firing rule: caption `title`, text `message` and one
    // option per prompt (0 to 3, in order). Waits until the learner chose an option and closed
    // the dialog; with no option to choose it can be closed at once and answers 0. The default
    // chooses nothing, for prompters that never show a rule's dialog.
    virtual ConditionAnswer ConditionResponse(const std::string& title, const std::string& message,
                                              const std::vector<std::string>& prompts) {
        return {};
    }

    // The "Work Completed" question about a worker whose last task was just completed (`text`
    // names the worker): Yes takes the worker off the project; No, or closing the box, goes on
    // to the Reassign Worker dialog. The default asks with a Yes/No message box.
    virtual MsgResult WorkCompleted(const std::string& text);

    // A file dialog; the chosen file's full name, none when the learner cancelled. The default
    // cancels, for prompters that never choose files.
    virtual std::optional<std::string> ChooseFile(const FileRequest& request) { return std::nullopt; }
};

}  // namespace qm
