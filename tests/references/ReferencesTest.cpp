#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "references/References.h"

namespace qm {
namespace {

std::shared_ptr<ReferenceItem> Item(const std::string& key, int32_t kind, const std::string& parent) {
    auto item = std::make_shared<ReferenceItem>();
    item->SetKey(key);
    item->SetKind(kind);
    item->SetParent(parent);
    return item;
}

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

}  // namespace
}  // namespace qm
