#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace qm {

class WBS_Collector;
class WBS_DataEntry;

// A direct look-up from (kind, task id) to the entry WBS_Collector::FindDataEntry finds, made
// in one walk of the tree. It holds the tree's entries by address: it serves only while the
// tree keeps its shape, and is made again after.
class WBS_EntryIndex {
public:
    explicit WBS_EntryIndex(const WBS_Collector& root);
    // The first entry, depth first, of that kind for exactly that task id; nullptr when none.
    WBS_DataEntry* Find(int32_t kind, const std::string& taskId) const;

private:
    std::unordered_map<int32_t, std::unordered_map<std::string, WBS_DataEntry*>> entries_;
};

}  // namespace qm
