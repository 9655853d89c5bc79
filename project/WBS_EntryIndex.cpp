#include "project/WBS_EntryIndex.h"

#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"

namespace qm {

WBS_EntryIndex::WBS_EntryIndex(const WBS_Collector& root) {
    // The first entry of a key wins, as in the depth-first search.
    root.ForEachDataEntry([this](WBS_DataEntry& entry) { entries_.emplace(Key{entry.Kind(), entry.TaskId()}, &entry); });
}

WBS_DataEntry* WBS_EntryIndex::Find(int32_t kind, const std::string& taskId) const {
    const auto entry = entries_.find(Key{kind, taskId});
    return entry == entries_.end() ? nullptr : entry->second;
}

}  // namespace qm
