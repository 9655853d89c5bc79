#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class TaskNetwork;

// The texts of the faults that leave a task network without a schedule, one wording wherever
// they are found: at load, or when a schedule is computed.

std::string MissingPredecessorText(const std::string& taskId, const std::string& predecessorId);
// A cycle given as the adjacency gives one: positions from 0, read from predecessor to successor.
std::string CycleText(const TaskNetwork& network, const std::vector<uint32_t>& cycle);

}  // namespace qm
