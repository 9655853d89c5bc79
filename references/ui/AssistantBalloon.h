#pragma once

#include <QDialog>
#include <QString>
#include <vector>

namespace qm {

class AssistantCharacter;

// The character's question balloon: the prompt and one button per caption, beside the
// character, modal. Ask answers the index of the pressed button, or -1 when the balloon was
// closed without one (Escape).
class AssistantBalloon : public QDialog {
    Q_OBJECT

public:
    AssistantBalloon(AssistantCharacter* character, const QString& prompt, const std::vector<QString>& captions);

    int Ask();

    // The visible assistant character of the program, where balloon questions are anchored;
    // none while no character shows.
    static AssistantCharacter* VisibleCharacter();

private:
    void KeepAbove(bool above);

    AssistantCharacter* character_;
    int answer_ = -1;
};

}  // namespace qm
