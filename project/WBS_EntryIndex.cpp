/*
 * Builds the (kind, task id) look-up in one walk over the entries. It also records each
 * collector's address with its membership stamp, so a later walk can tell whether the tree still
 * has the shape the index was made from.
 */
#include "project/WBS_EntryIndex.h"

#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"

namespace qm {

WBS_EntryIndex::WBS_EntryIndex(const WBS_Collector& root) : shape_(ShapeOf(root)) {
    // The first entry of a key wins, as in the depth-first search.
    root.ForEachDataEntry([this](WBS_DataEntry& entry) { entries_.emplace(Key{entry.Kind(), entry.TaskId()}, &entry); });
}

WBS_DataEntry* WBS_EntryIndex::Find(int32_t kind, const std::string& taskId) const {
    const auto entry = entries_.find(Key{kind, taskId});
    return entry == entries_.end() ? nullptr : entry->second;
}

std::vector<WBS_EntryIndex::CollectorShape> WBS_EntryIndex::ShapeOf(const WBS_Collector& root) {
    std::vector<CollectorShape> shape;
    root.ForEachCollector([&shape](const WBS_Collector& collector) {
        shape.push_back({&collector, collector.MembershipStamp()});
    });
    return shape;
}

// Compares collector by collector in depth-first order, so a collector added, removed or restamped
// anywhere makes the two lists differ.
bool WBS_EntryIndex::Fits(const WBS_Collector& root) const { return ShapeOf(root) == shape_; }

}  // namespace qm
