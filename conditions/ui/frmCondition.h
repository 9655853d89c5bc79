#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "runtime/Prompter.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace qm {

// The modal dialog in which a firing rule tells the learner what happened and asks for one of
// up to three responses. It insists on a choice before it closes; a dialog that offers no
// option (the rule's row is missing or has no first prompt) closes at once and answers 0.
class frmCondition : public QDialog {
    Q_OBJECT
public:
    explicit frmCondition(QWidget* parent = nullptr);

    // Fills caption, message and options; the texts come with their worker tags replaced.
    void SetTexts(const std::string& title, const std::string& message, const std::vector<std::string>& prompts);
    // The chosen response 1 to 3, 0 when none was chosen.
    int16_t Result() const { return static_cast<int16_t>(chosen_ + 1); }
    // Whether the OK button closed the dialog.
    bool Confirmed() const { return confirmed_; }

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void rbResponse_Click(int index);
    void OKButton_Click();
    bool HasOptions() const;

    QTextEdit* txtMessage = nullptr;
    QGroupBox* grpResponse = nullptr;
    std::array<QRadioButton*, 3> rbResponse{};
    QPushButton* OKButton = nullptr;
    int chosen_ = -1;
    bool confirmed_ = false;
    bool arrowCursorSet_ = false;
};

// Shows the dialog modal without an owner and returns the learner's answer: what the desktop
// prompter's ConditionResponse does.
ConditionAnswer ShowConditionDialog(const std::string& title, const std::string& message,
                                    const std::vector<std::string>& prompts);

}  // namespace qm
