/*
 * Plays queued character actions one at a time, each timed by a single-shot timer. ScheduleNext
 * posts StartNext to the event loop, and StartNext runs the front action and starts the timer. The
 * timeout calls FinishCurrent, which pops the entry, schedules the next and emits RequestComplete.
 */
#include "references/ui/AgentRequestQueue.h"

#include <algorithm>
#include <cmath>

#include "runtime/ErrorTrap.h"

namespace qm {

AgentRequestQueue::AgentRequestQueue(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    // A coarse timer may end a request up to 5 % early, cutting a speech balloon short.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Trap("AgentRequestQueue", "FinishCurrent", [&] { FinishCurrent(); }); });
}

AgentRequestId AgentRequestQueue::Enqueue(Action start, int milliseconds) {
    // Ids count up from 1, because lastId_ starts at NoRequest (0) and is incremented before use.
    queue_.push_back({++lastId_, std::move(start), milliseconds});
    ScheduleNext();
    return lastId_;
}

bool AgentRequestQueue::Stop(AgentRequestId request) {
    auto found = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& entry) { return entry.id == request; });
    if (found == queue_.end()) return false;
    // The erased range starts at the front, so a playing entry is always among those cancelled,
    // and its timer stops before it can complete.
    queue_.erase(queue_.begin(), found + 1);
    if (playing_) {
        timer_.stop();
        playing_ = false;
        heldRemaining_ = -1;
    }
    ScheduleNext();
    return true;
}

void AgentRequestQueue::Hold() {
    // The count rises on every call, but only the first hold of a running timer saves its
    // remaining time.
    if (holds_++ > 0 || !timer_.isActive()) return;
    heldRemaining_ = timer_.remainingTime();
    timer_.stop();
}

void AgentRequestQueue::Release() {
    if (holds_ == 0 || --holds_ > 0) return;
    if (playing_ && heldRemaining_ >= 0) timer_.start(heldRemaining_);
    heldRemaining_ = -1;
    ScheduleNext();
}

// The next action starts from the event loop, so that queuing never runs an action inside the
// caller.
void AgentRequestQueue::ScheduleNext() {
    if (playing_ || startScheduled_ || holds_ > 0 || queue_.empty()) return;
    // The flag keeps repeated calls from posting more than one start.
    startScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        startScheduled_ = false;
        Trap("AgentRequestQueue", "StartNext", [&] { StartNext(); });
    });
}

void AgentRequestQueue::StartNext() {
    // The conditions are checked again because a Hold or Stop may arrive between posting and
    // running.
    if (playing_ || holds_ > 0 || queue_.empty()) return;
    playing_ = true;
    Entry& current = queue_.front();
    if (current.start) current.start();
    timer_.start(Scaled(current.milliseconds));
}

int AgentRequestQueue::Scaled(int milliseconds) const {
    return static_cast<int>(std::lround(milliseconds * timeScale_));
}

void AgentRequestQueue::FinishCurrent() {
    if (!playing_ || queue_.empty()) return;
    const AgentRequestId finished = queue_.front().id;
    queue_.pop_front();
    playing_ = false;
    // The queue is advanced before the signal, so a handler that enqueues or stops sees the next
    // state.
    ScheduleNext();
    emit RequestComplete(finished);
}

}  // namespace qm
