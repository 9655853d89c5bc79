#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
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

    fs::path folder;
    fs::path target = folder / "session.qlf";
    fs::path temp = folder / "session.qlf.tmp";
};

TEST(AtomicFileWriter, NeverWritesThroughWhatIsLeftUnderTheTemporaryName) {
    // A link under the temporary name: the file it points to keeps its content.
    {
        Place place("link");
        const fs::path victim = place.folder / "victim";
        Put(victim, "precious");
        fs::create_symlink(victim, place.temp);
        AtomicFileWriter file(place.target.string());
        ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
        EXPECT_EQ(Text(victim), "precious");
        EXPECT_EQ(Text(place.target), "new");
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(place.temp)));
    }
    // A link to a place that does not exist is not created through either.
    {
        Place place("dangling");
        const fs::path nowhere = place.folder / "nowhere";
        fs::create_symlink(nowhere, place.temp);
        AtomicFileWriter file(place.target.string());
        ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
        EXPECT_FALSE(fs::exists(nowhere));
        EXPECT_EQ(Text(place.target), "new");
    }
    // A longer temporary file left by a save that was killed: replaced, no stale tail.
    {
        Place place("stale");
        Put(place.temp, "a much longer half-written session");
        AtomicFileWriter file(place.target.string());
        ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
        EXPECT_EQ(Text(place.target), "new");
        EXPECT_FALSE(fs::exists(place.temp));
    }
}

TEST(AtomicFileWriter, AFailureNamesItsCauseAndLeavesEverythingAsItWas) {
    // A folder under the temporary name is neither written into nor deleted.
    {
        Place place("folder");
        fs::create_directory(place.temp);
        Put(place.temp / "inside", "kept");
        AtomicFileWriter file(place.target.string());
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.Failure(), "'" + place.temp.string() + "' could not be replaced: " + std::strerror(EISDIR));
        EXPECT_EQ(Text(place.temp / "inside"), "kept");
        EXPECT_EQ(Text(place.target), "old");
    }
    // A missing folder.
    {
        AtomicFileWriter file(test::TestTempDir() + "/atomic/no-such-folder/session.qlf");
        EXPECT_FALSE(file.Open());
        EXPECT_NE(file.Failure().find(std::strerror(ENOENT)), std::string::npos) << file.Failure();
    }
    // A target that cannot be replaced (a folder): the temporary file goes, the folder stays.
    {
        Place place("occupied");
        fs::remove(place.target);
        fs::create_directory(place.target);
        AtomicFileWriter file(place.target.string());
        EXPECT_FALSE(place.Save(file, "new"));
        EXPECT_EQ(file.Failure(), "'" + place.temp.string() + "' could not be renamed over the file it replaces: " +
                                      std::strerror(EISDIR));
        EXPECT_TRUE(fs::is_directory(place.target));
        EXPECT_FALSE(fs::exists(place.temp));
    }
    // A writer given up before committing removes its temporary file.
    {
        Place place("abandoned");
        {
            AtomicFileWriter file(place.target.string());
            ASSERT_TRUE(file.Open());
            EXPECT_TRUE(fs::exists(place.temp));
        }
        EXPECT_FALSE(fs::exists(place.temp));
        EXPECT_EQ(Text(place.target), "old");
    }
}

}  // namespace
}  // namespace qm
