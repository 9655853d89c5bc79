#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "references/ReferenceItem.h"

namespace qm {

class References;

// One node of the references window's tree. Each node keeps the library entry it was made
// from, so that two entries whose keys differ only in letter case each keep their own mark.
struct ReferenceNode {
    std::shared_ptr<ReferenceItem> entry;
    std::string key;
    std::string caption;
    std::string image;  // by the entry's kind; empty for an unknown kind
    std::string tag;    // the entry's page
    bool bold = false;  // an unread inbox message

    // A top-level node, or a child of the node keyed by its entry's Parent.
    bool IsTopLevel() const { return entry->Parent() == "Root"; }
};

// "folder", "document", "barchart", "network" or "inbox" for kinds 0, 1, 2, 3 and 5; empty
// for any other kind.
std::string ImageKeyForKind(int32_t kind);

// The library's tree, depth first from "Root": each node's children in library order right
// after it. Only folders and the inbox hold children; an entry whose parent has no node (or
// names it in other letter case), and an entry whose key a node already has, get no node.
std::vector<ReferenceNode> BuildReferenceTree(const References& library);

// The entry of the node with exactly this key, or nullptr when no node has the key.
using NodeEntryLookup = std::function<std::shared_ptr<ReferenceItem>(const std::string& key)>;

// The node for an entry a rule has just released under `key` (the last entry of that key, in
// any letter case): none when there is no such entry, a node already has its key, or its
// parent has no node that holds children. The same rules as the whole tree's.
std::optional<ReferenceNode> NodeForReleasedEntry(const References& library, const std::string& key,
                                                  const NodeEntryLookup& nodeEntry);

// Marks read every entry with exactly this key: the clicked node's own and the copies a rule
// released again, which have no node of their own.
void MarkRead(References& library, const std::string& key);

// The right-hand pane a node shows, chosen by its exact key.
enum class ReferencePane { Browser, BarChart, NetworkDiagram };
ReferencePane PaneForKey(const std::string& key);

// The page a node's click shows: a document's page, else "empty.htm".
std::string NodePage(const ReferenceItem& entry, const std::string& programFolder, const std::string& dbName);

// The first of the tags (in node order) that names the shown file once cut before its last
// "?", compared exactly; none when no tag does.
std::optional<size_t> TagShowingFile(const std::vector<std::string>& tags, const std::string& file);

}  // namespace qm
