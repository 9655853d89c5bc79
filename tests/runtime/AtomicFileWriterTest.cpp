#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "runtime/AtomicFileWriter.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A fresh folder per case, holding the target "session.qlf" with its old content.
struct Place {
    explicit Place(const std::string& name) : folder(fs::path(test::TestTempDir()) / "atomic" / name) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Put(target, "old");
    }
    bool Save(AtomicFileWriter& file, const std::string& text) {
        return file.Open() && file.Commit(text.data(), text.size());
    }
    // The names in the folder, links and folders included.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }

    fs::path folder;
    fs::path target = folder / "session.qlf";
};

TEST(AtomicFileWriter, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    Place place("replaced");
    AtomicFileWriter file(place.target.string());
    ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
    EXPECT_EQ(Text(place.target), "new");
    EXPECT_EQ(place.Names(), std::set<std::string>{"session.qlf"});
    // A target that does not exist yet is created.
    fs::remove(place.target);
    AtomicFileWriter again(place.target.string());
    ASSERT_TRUE(place.Save(again, "first")) << again.Failure();
    EXPECT_EQ(Text(place.target), "first");
    EXPECT_EQ(place.Names(), std::set<std::string>{"session.qlf"});
}

// Files that are not the writer's, named like a temporary file, are neither written through nor
// removed, whether the user made them or an interrupted save left them.
TEST(AtomicFileWriter, NeverTouchesAFileItDidNotCreate) {
    Place place("others");
    const fs::path victim = place.folder / "victim";
    Put(victim, "precious");
    Put(place.folder / "session.qlf.tmp", "the user's own notes");
    fs::create_symlink(victim, place.folder / "session.qlf.tmp.tmp");
    fs::create_symlink(place.folder / "nowhere", place.folder / "session.qlf.x.tmp");
    const std::set<std::string> before = place.Names();

    AtomicFileWriter file(place.target.string());
    ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
    EXPECT_EQ(Text(place.target), "new");
    EXPECT_EQ(place.Names(), before);
    EXPECT_EQ(Text(place.folder / "session.qlf.tmp"), "the user's own notes");
    EXPECT_EQ(Text(victim), "precious");
    EXPECT_FALSE(fs::exists(place.folder / "nowhere"));
}

TEST(AtomicFileWriter, RefusesATargetThatIsNotARegularFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type kind;
    };
    const Case cases[] = {
        {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
        {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }, fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place place(std::string("not-regular-") + c.name);
        fs::remove(place.target);
        c.make(place.target);
        const std::set<std::string> before = place.Names();
        AtomicFileWriter file(place.target.string());
        EXPECT_FALSE(place.Save(file, "new"));
        EXPECT_EQ(file.Failure(), "'" + place.target.string() + "' is not a regular file, so the save does not replace it");
        EXPECT_EQ(fs::symlink_status(place.target).type(), c.kind);
        EXPECT_EQ(place.Names(), before);
    }
}

// A session kept behind a link stays behind it: the file the link names takes the new content.
TEST(AtomicFileWriter, SavesThroughALinkIntoTheFileItNames) {
    Place place("link");
    fs::create_directory(place.folder / "kept");
    Put(place.folder / "kept" / "real.qlf", "old");
    fs::remove(place.target);
    fs::create_symlink(fs::path("kept") / "real.qlf", place.target);
    AtomicFileWriter file(place.target.string());
    ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
    EXPECT_EQ(fs::symlink_status(place.target).type(), fs::file_type::symlink);
    EXPECT_EQ(Text(place.folder / "kept" / "real.qlf"), "new");
    EXPECT_EQ(place.Names(), (std::set<std::string>{"kept", "session.qlf"}));
    EXPECT_EQ(fs::directory_iterator(place.folder / "kept")->path().filename(), "real.qlf");
    // A dangling link names no regular file.
    fs::remove(place.folder / "kept" / "real.qlf");
    AtomicFileWriter dangling(place.target.string());
    EXPECT_FALSE(place.Save(dangling, "new"));
    EXPECT_TRUE(fs::is_empty(place.folder / "kept"));
}

TEST(AtomicFileWriter, AFailureNamesItsCauseAndLeavesEverythingAsItWas) {
    // A missing folder.
    {
        AtomicFileWriter file(test::TestTempDir() + "/atomic/no-such-folder/session.qlf");
        EXPECT_FALSE(file.Open());
        EXPECT_NE(file.Failure().find(std::strerror(ENOENT)), std::string::npos) << file.Failure();
    }
    // A folder put in the target's place after the writer opened: the rename fails, the writer's
    // temporary file goes and the folder stays.
    {
        Place place("occupied");
        fs::remove(place.target);
        AtomicFileWriter file(place.target.string());
        ASSERT_TRUE(file.Open()) << file.Failure();
        fs::create_directory(place.target);
        EXPECT_FALSE(file.Commit("new", 3));
        EXPECT_NE(file.Failure().find("could not be renamed over the file it replaces: " + std::string(std::strerror(EISDIR))),
                  std::string::npos)
            << file.Failure();
        EXPECT_TRUE(fs::is_directory(place.target));
        EXPECT_EQ(place.Names(), std::set<std::string>{"session.qlf"});
    }
    // A writer given up before committing removes its temporary file.
    {
        Place place("abandoned");
        {
            AtomicFileWriter file(place.target.string());
            ASSERT_TRUE(file.Open());
            EXPECT_EQ(place.Names().size(), 2u);
        }
        EXPECT_EQ(place.Names(), std::set<std::string>{"session.qlf"});
        EXPECT_EQ(Text(place.target), "old");
    }
}

}  // namespace
}  // namespace qm
