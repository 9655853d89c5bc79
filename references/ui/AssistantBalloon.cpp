#include "references/ui/AssistantBalloon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/ui/ChildPlacement.h"
#include "runtime/ui/PlainTextLabel.h"

namespace qm {

AssistantBalloon::AssistantBalloon(QWidget* character, const QString& prompt, const std::vector<QString>& captions)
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
}

int AssistantBalloon::Ask() {
    adjustSize();
    // Where the speech balloon stands: left of the character, its bottom at the character's
    // middle; right of it when there is no room on the left. Always whole on the screen.
    if (character_) {
        QPoint place = character_->pos() + QPoint(-width() - 4, character_->height() / 2 - height());
        if (place.x() < 0) place.setX(character_->x() + character_->width() + 4);
        move(place);
        KeepOnScreen(*this);
    }
    answer_ = -1;
    exec();
    return answer_;
}

QWidget* AssistantBalloon::VisibleCharacter() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "AssistantCharacter" && widget->isVisible()) return widget;
    return nullptr;
}

}  // namespace qm
