#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class WBS_Collector;
class WBS_DataEntry;

// A direct look-up from (kind, task id) to the entry WBS_Collector::FindDataEntry finds, made
// in one walk of the tree. It holds the tree's entries by address: it serves only while the
// tree keeps its shape (Fits tells), and is made again after. Its keys view the entries' own
// task ids, so making it copies no text.
class WBS_EntryIndex {
public:
    explicit WBS_EntryIndex(const WBS_Collector& root);
    // The first entry, depth first, of that kind for exactly that task id; nullptr when none.
    WBS_DataEntry* Find(int32_t kind, const std::string& taskId) const;
    // Whether `root` is the tree the index was made from, its collectors holding the same
    // members: no entry added, removed or replaced since. Cheaper than making the index again.
    bool Fits(const WBS_Collector& root) const;

private:
    struct Key {
        int32_t kind;
        std::string_view taskId;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept {
            return std::hash<std::string_view>{}(key.taskId) ^ (static_cast<size_t>(key.kind) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<Key, WBS_DataEntry*, KeyHash> entries_;
    // Each collector of the tree, depth first, with the stamp of its members when indexed.
    struct CollectorShape {
        const WBS_Collector* collector;
        uint64_t members;
        bool operator==(const CollectorShape&) const = default;
    };
    static std::vector<CollectorShape> ShapeOf(const WBS_Collector& root);
    std::vector<CollectorShape> shape_;
};

}  // namespace qm
