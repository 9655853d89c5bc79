/*
 * Answers whether the team or a named worker received recognition of a given kind in recent weeks,
 * scanning from the start that WindowStart computes through the current week.
 */
#include "workforce/RecognitionHistory.h"

#include "runtime/Numeric.h"

namespace qm {

int32_t RecognitionHistory::WindowStart(int16_t weeks) const {
    // A negative window starts after the current week and so finds nothing.
    const int32_t start = Count() - weeks;
    return start > 0 ? start : 0;
}

bool RecognitionHistory::TeamRecognized(int32_t kind, int16_t weeks) const {
    int32_t start = WindowStart(weeks);
    if (start == 0) return false;
    // With 10 weeks logged and weeks set to 3, the scan covers entries 7 to 10 inclusive.
    for (int32_t week = start; week <= Count(); ++week) {
        int32_t given = Item(week)->TeamReward()->Kind();
        if (given != 0 && (kind == given || kind == 0)) return true;
    }
    return false;
}

bool RecognitionHistory::IndividualRecognized(const std::string& workerName, int32_t kind, int16_t weeks) const {
    int32_t start = WindowStart(weeks);
    if (start == 0) return false;
    for (int32_t week = start; week <= Count(); ++week)
        for (const auto& reward : Item(week)->IndividualRewards())
            if (reward->WorkerName() == workerName && (kind == reward->Kind() || kind == 0)) return true;
    return false;
}

}  // namespace qm
