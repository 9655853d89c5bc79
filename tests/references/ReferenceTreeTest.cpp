/*
 * Tests building the reference tree from a References library, along with the helpers that name a
 * node's pane, image and page. Entry makes an item whose caption follows from its key, and Outline
 * flattens the built nodes into "key<parent" strings so that whole trees compare in one check. The
 * cases show a depth-first order that follows library order, which kinds may hold children,
 * parents and keys matched in exact letter case, and duplicates dropped. They also show
 * read-marking by key, placing later-released entries against the existing nodes, and finding the
 * tag that shows a file.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "references/ReferenceTree.h"
#include "references/References.h"

namespace qm {
namespace {

// An empty path means the entry has no page of its own.
std::shared_ptr<ReferenceItem> Entry(const std::string& key, int32_t kind, const std::string& parent,
                                     const std::string& path = "") {
    auto entry = std::make_shared<ReferenceItem>();
    entry->SetKey(key);
    entry->SetCaption("Caption of " + key);
    entry->SetKind(kind);
    entry->SetParent(parent);
    entry->SetPath(path);
    return entry;
}

// "key<parent" for each node, in tree order; "*" marks a bold node.
std::vector<std::string> Outline(const std::vector<ReferenceNode>& nodes) {
    // Captions, images and tags are left out, so only placement and boldness are compared.
    std::vector<std::string> outline;
    for (const ReferenceNode& node : nodes)
        outline.push_back(node.key + "<" + node.entry->Parent() + (node.bold ? "*" : ""));
    return outline;
}

TEST(ReferenceTree, BuildsDepthFirstInLibraryOrderAndLeavesOutWhatHasNoPlace) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ReferenceItem>> entries;
        std::vector<std::string> outline;
    };
    // The first case shows depth-first order: Inbox was added before Library, so all of Inbox's
    // children come before Library. Only the children of the inbox (kind 5) are bold, while the
    // document under the folder (kind 0) is plain. Across the cases only kinds 0 and 5 take
    // children; documents, charts and unknown kinds do not.
    const std::vector<Case> cases = {
        {"inbox and folder at the top, messages bold, the folder's document plain",
         {Entry("Inbox", 5, "Root"), Entry("Library", 0, "Root"), Entry("Guide", 1, "Library", "guide.htm"),
          Entry("Memo1", 1, "Inbox", "m1.htm"), Entry("Memo2", 1, "Inbox", "m2.htm")},
         {"Inbox<Root", "Memo1<Inbox*", "Memo2<Inbox*", "Library<Root", "Guide<Library"}},
        {"a child listed before its parent still follows it",
         {Entry("Guide", 1, "Library"), Entry("Library", 0, "Root")},
         {"Library<Root", "Guide<Library"}},
        {"no node under a document, nor under a parent spelt in other letter case",
         {Entry("Doc", 1, "Root"), Entry("UnderDoc", 1, "Doc"), Entry("Inbox", 5, "Root"), Entry("Lost", 1, "INBOX"),
          Entry("Orphan", 1, "Nowhere")},
         {"Doc<Root", "Inbox<Root"}},
        {"a second entry with a key already in the tree gets no node and the build goes on",
         {Entry("Inbox", 5, "Root"), Entry("Memo", 1, "Inbox"), Entry("Memo", 1, "Inbox"), Entry("Inbox", 5, "Root"),
          Entry("After", 1, "Root")},
         {"Inbox<Root", "Memo<Inbox*", "After<Root"}},
        {"keys differing in letter case each get their own node",
         {Entry("Inbox", 5, "Root"), Entry("memo", 1, "Root"), Entry("Memo", 1, "Inbox")},
         {"Inbox<Root", "Memo<Inbox*", "memo<Root"}},
        {"charts and unknown kinds hold no children",
         {Entry("Bar Chart", 2, "Root"), Entry("X", 1, "Bar Chart"), Entry("Odd", 9, "Root"), Entry("Y", 1, "Odd")},
         {"Bar Chart<Root", "Odd<Root"}},
        {"an entry keyed Root does not pull the top level under itself",
         {Entry("Root", 0, "Root"), Entry("Later", 1, "Root")},
         {"Root<Root", "Later<Root"}},
    };
    // Each case builds its own library, so no entries carry over between cases.
    for (const Case& c : cases) {
        References library;
        for (const auto& entry : c.entries) library.Add(entry);
        EXPECT_EQ(Outline(BuildReferenceTree(library)), c.outline) << c.name;
    }
}

// "memo" and "Memo" differ only in letter case. Because the inbox's children come first, the
// message is node 1 and the folder document is node 2, and each node points at its own item, not
// at whichever one a case-insensitive lookup would return.
TEST(ReferenceTree, EachNodeKeepsItsOwnEntry) {
    References library;
    auto folderDoc = Entry("memo", 1, "Root", "a.htm");
    auto message = Entry("Memo", 1, "Inbox", "b.htm");
    library.Add(Entry("Inbox", 5, "Root"));
    library.Add(folderDoc);
    library.Add(message);
    const std::vector<ReferenceNode> nodes = BuildReferenceTree(library);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].entry, message);
    EXPECT_EQ(nodes[1].image, "document");
    EXPECT_EQ(nodes[1].tag, "b.htm");
    EXPECT_EQ(nodes[2].entry, folderDoc);

    // Opening the message marks the message read, not the entry ItemByKey would find first.
    MarkRead(library, nodes[1].key);
    // Only the message was unread (a kind-1 entry directly under Inbox), so marking node 1's key
    // read leaves no unread inbox items.
    EXPECT_FALSE(library.AreUnreadInboxItems());
}

// MarkRead compares keys in exact letter case. It reaches every entry with that key, duplicates
// included, but not "MEMO".
TEST(ReferenceTree, MarksReadEveryEntryOfTheKeyAndNoOther) {
    References library;
    library.Add(Entry("Inbox", 5, "Root"));
    auto first = Entry("Memo", 1, "Inbox");
    auto released = Entry("Memo", 1, "Inbox");
    auto other = Entry("MEMO", 1, "Inbox");
    for (const auto& entry : {first, released, other}) library.Add(entry);
    MarkRead(library, "Memo");
    EXPECT_TRUE(first->Read());
    EXPECT_TRUE(released->Read());
    EXPECT_FALSE(other->Read());
}

// NodeForReleasedEntry decides whether a newly added entry needs a node, using lookup to see which
// keys already have one. A node is made only when the parent has a node that can hold children and
// the key has no node yet.
TEST(ReferenceTree, AReleasedEntryGetsANodeOnlyWhereTheTreeHasRoomForIt) {
    References library;
    auto inbox = Entry("Inbox", 5, "Root");
    auto doc = Entry("Doc", 1, "Root");
    library.Add(inbox);
    library.Add(doc);
    std::map<std::string, std::shared_ptr<ReferenceItem>> nodes{{"Inbox", inbox}, {"Doc", doc}};
    const NodeEntryLookup lookup = [&](const std::string& key) {
        auto found = nodes.find(key);
        return found == nodes.end() ? nullptr : found->second;
    };

    struct Case {
        std::shared_ptr<ReferenceItem> released;
        std::string key;  // as the rule wrote it
        bool node;
    };
    // The key may be written in other letter case, as with "news", and the node still takes the
    // entry's own key "News". Doc is a document, so nothing goes under it; "Gone" has no node, so
    // Stray is dropped.
    const std::vector<Case> cases = {
        {Entry("News", 1, "Inbox"), "news", true},
        {Entry("Inbox", 5, "Root"), "Inbox", false},  // a duplicate under Root: no empty top-level node
        {Entry("Doc", 1, "Root"), "Doc", false},
        {Entry("UnderDoc", 1, "Doc"), "UnderDoc", false},
        {Entry("Stray", 1, "Gone"), "Stray", false},
        {Entry("Top", 0, "Root"), "Top", true},
    };
    for (const Case& c : cases) {
        library.Add(c.released);
        std::optional<ReferenceNode> node = NodeForReleasedEntry(library, c.key, lookup);
        ASSERT_EQ(node.has_value(), c.node) << c.key;
        if (!node) continue;
        EXPECT_EQ(node->entry, c.released);
        EXPECT_EQ(node->key, c.released->Key());
        // Each node made is recorded, so later cases and the second release of News see it.
        nodes[node->key] = node->entry;
    }
    EXPECT_FALSE(NodeForReleasedEntry(library, "NoSuchKey", lookup));
    // Released twice: the second copy finds the first one's node.
    library.Add(Entry("News", 1, "Inbox"));
    EXPECT_FALSE(NodeForReleasedEntry(library, "News", lookup));
}

// Only the two exact keys pick a special pane; any other spelling, such as lower case, falls back
// to the browser. Kind 4 and negative kinds have no image.
TEST(ReferenceTree, PaneImageAndPageFollowTheEntry) {
    EXPECT_EQ(PaneForKey("Bar Chart"), ReferencePane::BarChart);
    EXPECT_EQ(PaneForKey("Network Diagram"), ReferencePane::NetworkDiagram);
    EXPECT_EQ(PaneForKey("bar chart"), ReferencePane::Browser);
    for (auto [kind, image] : std::vector<std::pair<int32_t, std::string>>{
             {0, "folder"}, {1, "document"}, {2, "barchart"}, {3, "network"}, {4, ""}, {5, "inbox"}, {-1, ""}})
        EXPECT_EQ(ImageKeyForKind(kind), image) << kind;

    struct Case {
        int32_t kind;
        std::string path;
        std::string page;
    };
    // Only a document with a path shows its own page; folders, charts and documents without a path
    // show empty.htm. A path with a query gets the data folder and database appended.
    for (const Case& c : {Case{1, "memo.htm", "memo.htm"}, Case{1, "", "empty.htm"}, Case{0, "memo.htm", "empty.htm"},
                          Case{2, "", "empty.htm"},
                          Case{1, "q.htm?a=1", "q.htm?a=1,DBPath=/opt/qm/Data,DB=demo.db"}}) {
        auto entry = Entry("K", c.kind, "Root", c.path);
        EXPECT_EQ(NodePage(*entry, "/opt/qm", "demo.db"), c.page) << c.path;
    }
}

// The index returned is that of the first tag whose part before the last "?" equals the shown file
// in exact letter case. So "intro.htm" finds index 1 ("intro.htm?x=1") before index 3, and
// "a?b?c.htm" is cut to "a?b". An empty file name matches nothing, even though tag 0 is empty.
TEST(ReferenceTree, TheShownFileSelectsTheFirstTagNamingIt) {
    const std::vector<std::string> tags = {"", "intro.htm?x=1", "memo.htm", "intro.htm", "a?b?c.htm"};
    EXPECT_EQ(TagShowingFile(tags, "intro.htm"), 1u);
    EXPECT_EQ(TagShowingFile(tags, "memo.htm"), 2u);
    EXPECT_EQ(TagShowingFile(tags, "a?b"), 4u);  // cut before the last "?"
    EXPECT_FALSE(TagShowingFile(tags, "MEMO.htm"));
    EXPECT_FALSE(TagShowingFile(tags, ""));
}

}  // namespace
}  // namespace qm
