#include "references/ui/AssistantBalloon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "references/ui/AssistantCharacter.h"
#include "runtime/ui/PlainTextLabel.h"
#include "runtime/ui/ProgramFront.h"

namespace qm {

AssistantBalloon::AssistantBalloon(AssistantCharacter* character, const QString& prompt, const std::vector<QString>& captions)
    : QDialog(character ? character->parentWidget() : nullptr, Qt::Tool | Qt::FramelessWindowHint),
      character_(character) {
    setObjectName("AssistantBalloon");
    setStyleSheet("QDialog#AssistantBalloon { background: #fffbe6; border: 1px solid #806040; }");
    auto* layout = new QVBoxLayout(this);
    auto* text = PlainTextLabel();
    text->setText(prompt);
    text->setWordWrap(true);
    text->setMaximumWidth(280);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i]);
        button->setObjectName(QString("balloonButton%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] {
            answer_ = static_cast<int>(i);
            accept();
        });
        buttons->addWidget(button);
        if (i == 0) button->setDefault(true);
    }
    layout->addLayout(buttons);
    // A balloon keeps the size of what it says: the window manager then offers neither resize
    // nor maximise for it (openbox offers a maximise it is told not to).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The question floats over the program's windows, as the figure does, while the program is
    // the active one; the window manager minimises it with no window of the program.
    KeepAbove(ProgramFront::Watch().InFront());
    connect(&ProgramFront::Watch(), &ProgramFront::InFrontChanged, this, [this](bool inFront) { KeepAbove(inFront); });
}

void AssistantBalloon::KeepAbove(bool above) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    if (flags == windowFlags()) return;
    // Set on the shown window as it is: setWindowFlags would hide and show it again.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) window->setFlags(flags);
}

int AssistantBalloon::Ask() {
    adjustSize();
    // The question stands where the character's speech does.
    if (character_) character_->PlaceBeside(*this);
    answer_ = -1;
    exec();
    return answer_;
}

AssistantCharacter* AssistantBalloon::VisibleCharacter() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* character = qobject_cast<AssistantCharacter*>(widget); character && character->isVisible())
            return character;
    return nullptr;
}

}  // namespace qm
