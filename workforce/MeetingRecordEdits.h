#pragma once

#include <atomic>
#include <cstdint>

namespace qm {

// Counts the changes to meeting records of any history: an entry's fields, a day's agenda or
// conferences, a meeting's recurrence. What is worked out from the records stays valid while
// the count, and the membership of the history's weeks, stay the same.
class MeetingRecordEdits {
public:
    static uint64_t Count() { return count_.load(std::memory_order_relaxed); }
    static void Note() { count_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<uint64_t> count_{0};
};

}  // namespace qm
