#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class Project;
class Worker;

// Which pool members hold a slot naming each task, by task position, in pool order (a worker
// once per task, however many of its slots name it). Every question first checks the pool,
// the network's tasks and each worker's slots against what the answer was made from: a
// worker whose slots changed is placed again, anything else changed makes it all again.
class SlotHolders {
public:
    // The pool positions (from 0) of the holders of the task at `position`.
    const std::vector<int32_t>& At(const Project& project, int32_t position);
    Worker& WorkerAt(int32_t poolIndex) const { return *seen_[static_cast<size_t>(poolIndex)].worker; }

private:
    struct Seen {
        Worker* worker;
        uint64_t slotsVersion;
        std::array<int32_t, 3> positions;  // distinct, 0 for none
    };
    void Rebuild(const Project& project);
    void Place(const Project& project, int32_t poolIndex);
    void Unplace(int32_t poolIndex);

    std::vector<Seen> seen_;
    uint64_t poolStamp_ = 0;
    uint64_t tasksStamp_ = 0;
    // Worker::LatestSlotsVersion when every worker's slots were last checked.
    uint64_t slotsSeen_ = 0;
    std::vector<std::vector<int32_t>> holders_;
};

}  // namespace qm
