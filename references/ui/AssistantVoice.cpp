/*
 * Speaks text aloud on a thread of its own when the setting asks for it and the platform is not
 * offscreen. The constructor moves a worker onto the thread; Say queues each text to it, and the
 * worker creates the engine lazily and stops any current speech first.
 */
#include "references/ui/AssistantVoice.h"

#include <QGuiApplication>
#include <QTextToSpeech>

#include "runtime/Registry.h"

namespace qm {

namespace {

// How long the destructor waits for the thread before terminating it.
constexpr unsigned long kStopMilliseconds = 3000;

// Lives on the voice's thread: creates the engine there on first use.
class VoiceWorker : public QObject {
public:
    void Say(const QString& text) {
        if (silenced_) return;
        if (!engine_) engine_ = new QTextToSpeech(this);
        // After one engine error, silenced_ makes every later Say return at once.
        if (engine_->state() == QTextToSpeech::Error) {
            silenced_ = true;
            return;
        }
        engine_->stop();
        engine_->say(text);
    }

private:
    QTextToSpeech* engine_ = nullptr;
    bool silenced_ = false;
};

bool SpeechWanted() {
    return GetAppRegKeyValue("AssistantSpeech", "0") == "1" && QGuiApplication::platformName() != "offscreen";
}

}  // namespace

AssistantVoice::AssistantVoice(QObject* parent) : QObject(parent) {
    if (!SpeechWanted()) return;
    auto* worker = new VoiceWorker;
    worker->moveToThread(&thread_);
    // The worker has no parent, so it is deleted on its own thread once the loop finishes.
    connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    worker_ = worker;
    thread_.setObjectName("AssistantVoice");
    thread_.start();
}

AssistantVoice::~AssistantVoice() {
    if (!worker_) return;
    thread_.quit();
    // An engine stuck on its audio device must not keep the program from ending.
    if (!thread_.wait(kStopMilliseconds)) {
        thread_.terminate();
        thread_.wait();
    }
}

void AssistantVoice::Say(const QString& text) {
    if (!worker_) return;
    auto* worker = static_cast<VoiceWorker*>(worker_);
    // Queued, so the call runs on the voice's thread and the caller never waits.
    QMetaObject::invokeMethod(worker, [worker, text] { worker->Say(text); }, Qt::QueuedConnection);
}

}  // namespace qm
