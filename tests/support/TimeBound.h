#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace qm::test {

// While it lives, ends the test program with a message naming `what` once `limit` has passed:
// a read that blocks for good (a FIFO without a writer) or runs on without end (a device) fails
// its test on time instead of holding the whole run.
class TimeBound {
public:
    TimeBound(std::string what, std::chrono::seconds limit)
        : watchdog_([this, what = std::move(what), limit] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "%s did not finish within %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~TimeBound() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watchdog_.join();
    }
    TimeBound(const TimeBound&) = delete;
    TimeBound& operator=(const TimeBound&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watchdog_;  // last, so that it starts once the members it uses are made
};

}  // namespace qm::test
