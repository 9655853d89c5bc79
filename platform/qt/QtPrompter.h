#pragma once

#include <QMessageBox>
#include <memory>

#include "runtime/Prompter.h"
#include "simulation/ReassignDialog.h"

namespace qm {

// Message boxes as Qt dialogs, modal over the active window. The first button is the default.
// A box shows the arrow pointer while it is open, also during a week run under the busy one.
class QtPrompter : public Prompter, public ReassignDialog {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
    // The assistant's question, in the balloon beside the character.
    std::optional<MsgResult> AssistantQuestion(const std::string& prompt, MsgButtons buttons,
                                               const std::vector<std::string>& captions) override;
    // The condition dialog of the scripted conditions (conditions/ui), modal over the window in view.
    ConditionAnswer ConditionResponse(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& prompts) override;
    // The Reassign Worker dialog (shell/ui), modal over the window in view.
    bool ReassignWorker(Project& project, Worker& worker) override;
    // QFileDialog, modal over the window in view.
    std::optional<std::string> ChooseFile(const FileRequest& request) override;

    // The box MessageBox shows, before it is run.
    static std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                                         const std::string& title, QWidget* parent = nullptr);
    // The answer of a box that has been closed.
    static MsgResult ResultOf(const QMessageBox& box);
};

}  // namespace qm
