/*
 * Hands out stamps from one atomic counter: first 1, never 0.
 */
#include "runtime/Collection.h"

#include <atomic>

namespace qm {

uint64_t NewMembershipStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace qm
