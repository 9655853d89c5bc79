#pragma once

#include <QObject>
#include <QString>
#include <QThread>

namespace qm {

// The character's spoken voice, when the learner has asked for it (setting "AssistantSpeech"
// = "1") and there is a real display. The speech engine runs on a thread of its own, so a slow
// or missing audio device never holds up the program; nothing waits for the voice, the balloon
// alone sets how long the character speaks. An engine in error goes silent for the rest of the run.
class AssistantVoice : public QObject {
    Q_OBJECT

public:
    explicit AssistantVoice(QObject* parent = nullptr);
    ~AssistantVoice() override;

    // Says the text aloud, interrupting what is still being said; nothing when speech is off.
    void Say(const QString& text);
    bool IsOn() const { return worker_ != nullptr; }

private:
    QThread thread_;
    QObject* worker_ = nullptr;
};

}  // namespace qm
