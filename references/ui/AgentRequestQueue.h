#pragma once

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

#include "references/ScriptHost.h"

namespace qm {

// The character's actions, played one after another in the order queued. Each action has an id;
// RequestComplete reports it when the action has played, always from the event loop and in
// queue order, never inside the call that queued it. Durations are multiplied by the time scale
// (0 in tests: every action completes on the next turn of the event loop).
class AgentRequestQueue : public QObject {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    explicit AgentRequestQueue(QObject* parent = nullptr);

    // Queues `start`, run when the action's turn comes; the action then lasts `milliseconds`.
    AgentRequestId Enqueue(Action start, int milliseconds);
    // Cancels the request and every request queued before it; none of them completes. An id no
    // longer queued changes nothing. Answers whether it cancelled anything.
    bool Stop(AgentRequestId request);
    // While held, the action playing stops its clock and no further action starts; Release
    // lets them go on where they stopped. Holds nest.
    void Hold();
    void Release();
    bool IsHeld() const { return holds_ > 0; }
    void SetTimeScale(double scale) { timeScale_ = scale; }
    // A duration under the time scale.
    int Scaled(int milliseconds) const;
    bool IsIdle() const { return queue_.empty(); }

signals:
    void RequestComplete(qm::AgentRequestId request);

private:
    struct Entry {
        AgentRequestId id;
        Action start;
        int milliseconds;
    };

    void ScheduleNext();
    void StartNext();
    void FinishCurrent();

    std::deque<Entry> queue_;
    QTimer timer_;
    bool playing_ = false;
    bool startScheduled_ = false;
    AgentRequestId lastId_ = NoRequest;
    double timeScale_ = 1.0;
    int holds_ = 0;
    // What was left of the playing action's time when it was held; -1 for nothing.
    int heldRemaining_ = -1;
};

}  // namespace qm
