/*
 * Builds the fault messages for a predecessor that names no task and for a cycle of dependent
 * tasks.
 */
#include "project/NetworkFaultTexts.h"

#include "project/Task.h"
#include "project/TaskNetwork.h"

namespace qm {

std::string MissingPredecessorText(const std::string& taskId, const std::string& predecessorId) {
    return "Task " + taskId + " names the predecessor " + predecessorId + ", which is not a task of the project.";
}

std::string CycleText(const TaskNetwork& network, const std::vector<uint32_t>& cycle) {
    std::string text;
    // Cycle positions count from 0 while the network's items count from 1, hence the +1; for
    // positions {2, 0} the text is item 3's id, " -> ", then item 1's id.
    for (uint32_t task : cycle) text += (text.empty() ? "" : " -> ") + network.Item(static_cast<int32_t>(task + 1))->Id();
    return "The tasks " + text + " depend on each other in a cycle, so no schedule can be computed.";
}

}  // namespace qm
