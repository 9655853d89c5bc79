/*
 * Tests the References library and its items. It covers which items start unread, case-insensitive
 * lookup that returns the first match, loading from a SQLite scenario database in caption order
 * while skipping held-back rows, and later loading of held-back entries, which are appended and
 * announced through ItemAdded. It also checks that a record round trip keeps paths and read flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "references/References.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

std::shared_ptr<ReferenceItem> Item(const std::string& key, int32_t kind, const std::string& parent) {
    auto item = std::make_shared<ReferenceItem>();
    item->SetKey(key);
    item->SetKind(kind);
    item->SetParent(parent);
    return item;
}

// Only a document (kind 1) whose parent is exactly "Inbox" starts unread; all others start read.
// SetRead(true) makes every one read.
TEST(ReferenceItem, OnlyDocumentsDirectlyInTheInboxCanBeUnread) {
    struct Case {
        int32_t kind;
        std::string parent;
        bool unreadable;
    };
    for (const Case& c : {Case{1, "Inbox", true}, Case{1, "INBOX", false}, Case{1, "Memos", false},
                          Case{0, "Inbox", false}, Case{5, "Root", false}}) {
        auto item = Item("k", c.kind, c.parent);
        EXPECT_EQ(item->Read(), !c.unreadable) << c.kind << " " << c.parent;
        item->SetRead(true);
        EXPECT_TRUE(item->Read());
    }
}

// ItemByKey ignores letter case and returns the first match, so "MEMO1" finds the inbox message
// and not the copy under Root added after it.
TEST(References, FindsEntriesByKeyAndTellsUnreadMessages) {
    References library;
    EXPECT_FALSE(library.AreUnreadInboxItems());
    EXPECT_EQ(library.ItemByKey("Inbox"), nullptr);

    auto inbox = Item("Inbox", 5, "Root");
    auto message = Item("Memo1", 1, "Inbox");
    library.Add(inbox);
    library.Add(message);
    library.Add(Item("Memo1", 1, "Root"));
    EXPECT_EQ(library.ItemByKey("inbox"), inbox);
    EXPECT_EQ(library.ItemByKey("MEMO1"), message);
    EXPECT_TRUE(library.AreUnreadInboxItems());
    message->SetRead(true);
    EXPECT_FALSE(library.AreUnreadInboxItems());
}

// Collects keys in the library's own order for comparing whole contents.
std::vector<std::string> Keys(const References& library) {
    std::vector<std::string> keys;
    for (const auto& item : library) keys.push_back(item->Key());
    return keys;
}

// Rows with DeferLoad 1 or NULL are both held back, and the two left are ordered by caption. Items
// are numbered from 1, and a NULL path reads as an empty string.
TEST(References, LoadsTheEntriesNotHeldBackInCaptionOrder) {
    std::string path = test::ScenarioFromSql("references", R"(
        INSERT INTO "References" ("Key", Caption, Kind, Parent, Path, DeferLoad) VALUES
            ('Memo', 'welcome', 1, 'Inbox', 'memo.htm', 0),
            ('Inbox', 'Inbox', 5, 'Root', NULL, 0),
            ('Later', 'Audit', 1, 'Inbox', 'audit.htm', 1),
            ('Unset', 'Blank', 1, 'Inbox', 'unset.htm', NULL);)");
    SqliteScenarioDatabase database(path);
    References library;
    library.LoadFromDatabase(database);
    EXPECT_EQ(Keys(library), (std::vector<std::string>{"Inbox", "Memo"}));
    EXPECT_EQ(library.Item(1)->Path(), "");
    EXPECT_EQ(library.Item(2)->Path(), "memo.htm");
    EXPECT_TRUE(library.AreUnreadInboxItems());
}

TEST(References, ReleasedEntriesAreAppendedAndAnnounced) {
    SqliteScenarioDatabase database(test::FixtureDatabasePath());
    References library;
    library.LoadFromDatabase(database);
    std::vector<std::string> announced;
    // The handler checks that, when a key is announced, its entry can already be found.
    library.ItemAdded.Connect([&](const std::string& key) {
        announced.push_back(key);
        EXPECT_NE(library.ItemByKey(key), nullptr);
    });
    library.LoadDeferredReference(database, "NoSuchKey");
    library.LoadDeferredReference(database, "SecurityMemo");
    library.LoadDeferredReference(database, "WelcomeMemo");
    // An unknown key adds and announces nothing. A key already present is appended again as a
    // second copy and announced again.
    EXPECT_EQ(Keys(library), (std::vector<std::string>{"Inbox", "WelcomeMemo", "SecurityMemo", "WelcomeMemo"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"SecurityMemo", "WelcomeMemo"}));
    EXPECT_EQ(library.Item(3)->Caption(), "Security Audit Request");
    // Lookup by key still returns the first copy, at position 2.
    EXPECT_EQ(library.ItemByKey("welcomememo"), library.Item(2));
    // A key holding a quote is looked for as it is.
    library.LoadDeferredReference(database, "O'Brien");
    // Nothing is appended for the quoted key, so the count stays at 4.
    EXPECT_EQ(library.Count(), 4);
}

// The round trip keeps the path and both read flags, including the folder's flag that was set by
// hand. The folder's record bytes come back identical.
TEST(References, RecordsKeepTheStoredReadFlags) {
    References library;
    auto folder = Item("Folder", 0, "Root");
    folder->SetRead(true);
    folder->SetPath("folder.htm?Key=1");
    library.Add(folder);
    library.Add(Item("Memo", 1, "Inbox"));
    References copy = test::RoundTrip(library);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Item(1)->Path(), "folder.htm?Key=1");
    EXPECT_FALSE(copy.Item(2)->Read());
    EXPECT_EQ(test::RecordBytes(*copy.Item(1)), test::RecordBytes(*folder));
}

}  // namespace
}  // namespace qm
