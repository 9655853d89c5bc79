/*
 * Turns the reference library into the tree window's nodes and answers the window's questions
 * about them. The whole tree is built in one pass. An entry released later gets a node only under
 * the same parent and duplicate-key rules, checked against the caller's lookup of the existing
 * nodes.
 */
#include "references/ReferenceTree.h"

#include <set>

#include "references/PageAddress.h"
#include "references/References.h"
#include "runtime/TextCompare.h"

namespace qm {

std::string ImageKeyForKind(int32_t kind) {
    switch (kind) {
    case 0: return "folder";
    case 1: return "document";
    case 2: return "barchart";
    case 3: return "network";
    case 5: return "inbox";
    default: return "";
    }
}

namespace {

ReferenceNode NodeOf(const std::shared_ptr<ReferenceItem>& entry) {
    // bold comes from Read(), so only an unread document directly under "Inbox" is bold.
    return {entry, entry->Key(), entry->Caption(), ImageKeyForKind(entry->Kind()), entry->Path(), !entry->Read()};
}

// Folders and the inbox hold children. An entry keyed "Root" holds none: "Root" as a parent
// always means the top level.
bool HoldsChildren(const ReferenceItem& entry) {
    return (entry.Kind() == 0 || entry.Kind() == 5) && entry.Key() != "Root";
}

}  // namespace

std::vector<ReferenceNode> BuildReferenceTree(const References& library) {
    std::vector<ReferenceNode> nodes;
    std::set<std::string> keys;
    // Walked without recursion, so that a deep chain of folders cannot exhaust the stack.
    struct Level {
        std::string parent;
        int32_t next;
    };
    // Each level holds a parent key and the 1-based index of the next library entry to scan for
    // it; a found child pushes its own level, so that child's children follow it directly.
    std::vector<Level> levels{{"Root", 1}};
    while (!levels.empty()) {
        if (levels.back().next > library.Count()) {
            levels.pop_back();
            continue;
        }
        const std::shared_ptr<ReferenceItem>& entry = library.Item(levels.back().next++);
        // The parent is compared exactly. A key already placed is skipped, so each key pushes at
        // most one level and the walk ends even when parents form a cycle.
        if (entry->Parent() != levels.back().parent || !keys.insert(entry->Key()).second) continue;
        nodes.push_back(NodeOf(entry));
        if (HoldsChildren(*entry)) levels.push_back({entry->Key(), 1});
    }
    return nodes;
}

std::optional<ReferenceNode> NodeForReleasedEntry(const References& library, const std::string& key,
                                                  const NodeEntryLookup& nodeEntry) {
    std::shared_ptr<ReferenceItem> released;
    // There is no break, so the last matching entry, the most recently appended one, is taken.
    for (const auto& entry : library)
        if (EqualsNoCase(entry->Key(), key)) released = entry;
    // The entry's own stored key is looked up here, not the caller's spelling.
    if (!released || nodeEntry(released->Key())) return std::nullopt;
    if (released->Parent() != "Root") {
        std::shared_ptr<ReferenceItem> parent = nodeEntry(released->Parent());
        if (!parent || !HoldsChildren(*parent)) return std::nullopt;
    }
    return NodeOf(released);
}

void MarkRead(References& library, const std::string& key) {
    for (const auto& entry : library)
        if (entry->Key() == key) entry->SetRead(true);
}

ReferencePane PaneForKey(const std::string& key) {
    if (key == "Bar Chart") return ReferencePane::BarChart;
    if (key == "Network Diagram") return ReferencePane::NetworkDiagram;
    return ReferencePane::Browser;
}

std::string NodePage(const ReferenceItem& entry, const std::string& programFolder, const std::string& dbName) {
    // Folders, charts, the inbox and documents without a path all show the blank page.
    if (entry.Kind() != 1 || entry.Path().empty()) return "empty.htm";
    return DocumentPageAddress(entry.Path(), programFolder, dbName);
}

std::optional<size_t> TagShowingFile(const std::vector<std::string>& tags, const std::string& file) {
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].empty()) continue;
        // A tag is cut before its last "?", so "a.htm?x" matches file "a.htm"; a tag with no "?"
        // stays whole because substr(0, npos) keeps it all.
        const size_t mark = tags[i].rfind('?');
        if (tags[i].substr(0, mark) == file) return i;
    }
    return std::nullopt;
}

}  // namespace qm
