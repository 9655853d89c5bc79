/*
 * Tests how reference page addresses become files and how page addresses are built. The PageFolder
 * fixture builds a folder of pages and symbolic links. Against it, ResolvePageFile must yield the
 * canonical path of a file only when that file really lies inside the folder; it ignores letter
 * case and the query. The free tests cover splitting an address into file and query, reading the
 * Key item of a query, and building document and worker-profile addresses that gain the data
 * folder and database name but never a password item.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "references/PageAddress.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// A reference-pages folder with a page, a page in a subfolder, a folder, and symbolic links
// to a page inside and to a file outside; a secret file lies beside the folder.
class PageFolder : public ::testing::Test {
protected:
    // Anything left from an earlier run is removed first, because create_symlink fails when the
    // link already exists.
    void SetUp() override {
        base_ = fs::path(test::TestTempDir()) / "page-folder";
        fs::remove_all(base_);
        folder_ = base_ / "References";
        fs::create_directories(folder_ / "Notes");
        Write(folder_ / "memo.htm");
        Write(folder_ / "Notes" / "Week1.HTM");
        Write(base_ / "secret.txt");
        // leak.htm points outside the folder and alias.htm points inside it. The directory link up
        // leads back to base_, so through it a path can reach either secret.txt or References
        // again.
        fs::create_symlink(base_ / "secret.txt", folder_ / "leak.htm");
        fs::create_symlink(folder_ / "memo.htm", folder_ / "alias.htm");
        fs::create_directory_symlink(base_, folder_ / "up");
    }
    // Removing base_ also removes the secret file that lies beside the folder.
    void TearDown() override { fs::remove_all(base_); }

    static void Write(const fs::path& file) { std::ofstream(file) << "<p>page</p>"; }

    fs::path base_;
    fs::path folder_;
};

TEST_F(PageFolder, ResolvesOnlyFilesInsideTheFolder) {
    struct Case {
        std::string address;
        std::string file;  // relative to the folder; empty: the missing page
    };
    // Query text is cut before the path is resolved, so "?Key=a/../b" does no harm. Any ".." is
    // refused, even "Notes/../memo.htm", which would land inside. A link counts only where its
    // real target does: "up/References/memo.htm" resolves, but "up/secret.txt" does not.
    const std::vector<Case> cases = {
        {"memo.htm", "memo.htm"},
        {"memo.htm?x=1", "memo.htm"},
        {"MEMO.Htm", "memo.htm"},
        {"notes\\week1.htm", "Notes/Week1.HTM"},
        {"./notes//WEEK1.htm?Key=a/../b", "Notes/Week1.HTM"},
        {"alias.htm", "memo.htm"},
        {"", ""},
        {"?x=1", ""},
        {"Notes", ""},
        {"nothing.htm", ""},
        {"../x", ""},
        {"../References/memo.htm", ""},
        {"a\\..\\..\\b", ""},
        {"Notes/../memo.htm", ""},
        {"/etc/passwd", ""},
        {"\\\\server\\share\\memo.htm", ""},
        {"C:\\Windows\\win.ini", ""},
        {"file:///etc/passwd", ""},
        {"http://example.com/memo.htm", ""},
        {"leak.htm", ""},
        {"up/secret.txt", ""},
        {"up/References/memo.htm", "memo.htm"},
    };
    // Resolved paths come back with links followed, so "alias.htm" is expected as real/memo.htm
    // and not as the alias.
    const fs::path real = fs::canonical(folder_);
    for (const Case& c : cases) {
        std::optional<fs::path> resolved = ResolvePageFile(folder_, c.address);
        if (c.file.empty()) {
            // value_or("") puts the wrongly resolved path into the failure message.
            EXPECT_FALSE(resolved) << c.address << " -> " << resolved.value_or("");
        } else {
            ASSERT_TRUE(resolved) << c.address;
            EXPECT_EQ(*resolved, real / c.file) << c.address;
        }
    }
    EXPECT_FALSE(ResolvePageFile(base_ / "no-such-folder", "memo.htm"));
}

TEST(PageAddress, SplitsTheFileFromItsQueryAndNamesTheShownFile) {
    // Only the first "?" splits the address, so later "?" characters stay in the query.
    // Backslashes in the file part become forward slashes, and BrowserFile keeps only the last
    // component.
    PageAddress parts = SplitPageAddress("notes\\memo.htm?Key=Ann?,DBPath=C:\\qm\\Data");
    EXPECT_EQ(parts.file, "notes/memo.htm");
    EXPECT_EQ(parts.query, "Key=Ann?,DBPath=C:\\qm\\Data");
    EXPECT_EQ(BrowserFile(parts.file), "memo.htm");
    EXPECT_EQ(BrowserFile("memo.htm"), "memo.htm");
    EXPECT_EQ(SplitPageAddress("memo.htm").query, "");
}

TEST(PageAddress, TheKeyItemRunsToTheDataFolderItem) {
    struct Case {
        std::string query;
        std::string key;
    };
    // The Key value runs up to ",DBPath=", so a comma inside a name survives ("Lee, Ann"). Without
    // a DBPath item the value runs to the end of the query, and a query without Key gives an empty
    // string.
    for (const Case& c : {Case{"Key=Ann Lee,DBPath=/opt/qm/Data,DB=demo.db", "Ann Lee"},
                          Case{"Key=Lee, Ann,DBPath=/x", "Lee, Ann"}, Case{"Key=<b>&", "<b>&"},
                          Case{"x=1,Key=Bo,DBPath=/x", "Bo"}, Case{"Name=Bo", ""}, Case{"", ""}})
        EXPECT_EQ(QueryKey(c.query), c.key) << c.query;
}

TEST(PageAddress, DocumentAddressesNeverCarryThePassword) {
    // With no query the address is returned unchanged; only an address with a query gets
    // ",DBPath=<program folder>/Data,DB=<name>" appended.
    EXPECT_EQ(DocumentPageAddress("memo.htm", "/opt/qm", "demo.db"), "memo.htm");
    const std::string address = DocumentPageAddress("page.htm?a=1", "/opt/qm", "demo.db");
    EXPECT_EQ(address, "page.htm?a=1,DBPath=/opt/qm/Data,DB=demo.db");
    EXPECT_EQ(address.find("Pwd"), std::string::npos);
}

TEST(WorkerProfileAddress, CarriesTheNameUnchangedAndNoPassword) {
    test::PlatformScope scope;
    test::MemorySettingsStore store;
    // The in-memory store takes the setting, so SaveAppRegKeyValue writes into the test store.
    Platform().settingsStore = &store;
    Platform().programFolder = "/opt/quillmarsh";
    SaveAppRegKeyValue("Database", "/srv/courses/Harbour.db");
    // The name keeps its comma and spaces. DB is just the file name of the stored database path,
    // and DBPath is the program folder's Data folder, not the folder the database lies in.
    EXPECT_EQ(WorkerProfileAddress("Lee, Ann B"),
              "res_profile.htm?Key=Lee, Ann B,DBPath=/opt/quillmarsh/Data,DB=Harbour.db");
}

}  // namespace
}  // namespace qm
