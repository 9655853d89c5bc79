#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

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

// The name the writer gives a temporary file of `target` with `part` as its random part.
std::string TemporaryName(const std::string& target, const std::string& part) { return target + ".~qm-save-" + part + ".tmp"; }

// A save killed after creating its temporary file: a process of its own opens the writer with
// `part` as the random part of its name, and ends at once, as a killed process does.
void KillASaveOf(const fs::path& target, const std::string& part) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFileWriter file(target.string(), [&] { return part; });
        ::_exit(file.Open() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(target.parent_path() / TemporaryName(target.filename().string(), part)));
}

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

// Files named like a temporary file, but not as the writer names its own, are neither written
// through nor removed.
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

// What the save may not replace is refused before anything is written, the refusal naming why:
// anything but a regular file, a read-only file (the user's way to protect it, whoever saves), and
// a name, a folder's name on the path or the whole path longer than the system takes.
TEST(AtomicFileWriter, RefusesWhatItMayNotReplace) {
    const long limit = ::pathconf(test::TestTempDir().c_str(), _PC_NAME_MAX);
    ASSERT_GE(limit, 64);
    const std::string longName(static_cast<size_t>(limit) + 1, 'n');
    const std::string inLongFolder = longName + "/session.qlf";
    // Every name in it short enough, the whole past what the system takes.
    std::string deepPath;
    while (deepPath.size() <= PATH_MAX) deepPath += std::string(200, 'd') + "/";
    deepPath += "session.qlf";
    const size_t deepPathSize = (fs::path(test::TestTempDir()) / "atomic" / "refused-path too long" / deepPath).string().size();
    // A path the system takes, with too little room left for the temporary file's beside it.
    const std::string nearlyFolder = (fs::path(test::TestTempDir()) / "atomic" / "refused-path nearly too long").string() + "/";
    std::string nearlyPath;
    while (nearlyFolder.size() + nearlyPath.size() + 200 < PATH_MAX - 10) nearlyPath += std::string(199, 'd') + "/";
    nearlyPath += std::string(PATH_MAX - 10 - nearlyFolder.size() - nearlyPath.size(), 's');
    constexpr size_t kNearly = PATH_MAX - 10, kTemporaryAdds = std::string_view(".~qm-save-123456789012.tmp").size();
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string refusal;
        const char* target = "session.qlf";
    };
    const Case cases[] = {
        {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "is not a regular file, so the save does not replace it"},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, "is not a regular file, so the save does not replace it"},
        {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); },
         "is not a regular file, so the save does not replace it"},
        {"read-only", [](const fs::path& at) {
             Put(at, "old");
             fs::permissions(at, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }, "is read-only, so the save does not replace it"},
        {"read-only behind a link", [](const fs::path& at) {
             Put(at.parent_path() / "real.qlf", "old");
             fs::permissions(at.parent_path() / "real.qlf", fs::perms::owner_read);
             fs::create_symlink("real.qlf", at);
         }, "is read-only, so the save does not replace it"},
        {"name too long", [](const fs::path&) {},
         "its name has " + std::to_string(limit + 1) + " bytes, and the folder takes names of at most " +
             std::to_string(limit),
         longName.c_str()},
        {"folder name too long", [](const fs::path&) {},
         "a folder's name on its path has " + std::to_string(limit + 1) +
             " bytes, and the folder it is in takes names of at most " + std::to_string(limit),
         inLongFolder.c_str()},
        {"path too long", [](const fs::path&) {},
         "its path has " + std::to_string(deepPathSize) + " bytes, more than the system takes", deepPath.c_str()},
        {"path nearly too long", [](const fs::path&) {},
         "its path has " + std::to_string(kNearly) + " bytes, and the file written beside it before it takes its place would have " +
             std::to_string(kNearly + kTemporaryAdds) + ", more than the system takes",
         nearlyPath.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place place(std::string("refused-") + c.name);
        fs::remove(place.target);
        const fs::path target = place.folder / c.target;
        c.make(target);
        const std::set<std::string> before = place.Names();
        // A name too long is no file at all.
        std::error_code noFile;
        const auto kind = fs::symlink_status(target, noFile).type();
        const auto permissions = fs::status(target, noFile).permissions();
        AtomicFileWriter file(target.string());
        EXPECT_FALSE(place.Save(file, "new"));
        const bool namesTheFile = c.refusal.starts_with("is");
        EXPECT_EQ(file.Failure(), namesTheFile ? "'" + target.string() + "' " + c.refusal : c.refusal);
        EXPECT_EQ(file.FailureCause(), 0);
        EXPECT_EQ(fs::symlink_status(target, noFile).type(), kind);
        EXPECT_EQ(fs::status(target, noFile).permissions(), permissions);
        if (fs::is_regular_file(target, noFile)) {
            EXPECT_EQ(Text(target), "old");
        }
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


// A private file stays private, behind a link too; its owner and group stay where the process
// may set them (a privileged one may give a file to anyone).
TEST(AtomicFileWriter, TheNewFileKeepsThePermissionsAndOwnerOfTheFileItReplaces) {
    const bool privileged = ::geteuid() == 0;
    const struct Case {
        const char* name;
        mode_t mode;
        bool throughLink;
    } cases[] = {{"private", 0600, false}, {"group-readable", 0640, false}, {"private behind a link", 0600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place place(std::string("permissions-") + c.name);
        fs::path replaced = place.target;
        if (c.throughLink) {
            replaced = place.folder / "real.qlf";
            Put(replaced, "old");
            fs::remove(place.target);
            fs::create_symlink("real.qlf", place.target);
        }
        ASSERT_EQ(::chmod(replaced.c_str(), c.mode), 0);
        if (privileged) {
            ASSERT_EQ(::chown(replaced.c_str(), 4321, 4322), 0);
        }
        AtomicFileWriter file(place.target.string());
        ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
        EXPECT_EQ(Text(replaced), "new");
        struct stat saved {};
        ASSERT_EQ(::lstat(replaced.c_str(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, c.mode);
        if (privileged) {
            EXPECT_EQ(saved.st_uid, 4321u);
            EXPECT_EQ(saved.st_gid, 4322u);
        }
    }
    // A new file takes what the process's mask leaves of read and write for all.
    Place place("permissions-new");
    fs::remove(place.target);
    const mode_t mask = ::umask(027);
    AtomicFileWriter file(place.target.string());
    const bool saved = place.Save(file, "new");
    ::umask(mask);
    ASSERT_TRUE(saved) << file.Failure();
    EXPECT_EQ(fs::status(place.target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The temporary files that saves killed part-way leave beside their target: the next save of that
// target removes them, and only them. A user's own file stays whatever its name holds between the
// target's name and ".tmp", as long as it is not the writer's marker and twelve letters and digits.
TEST(AtomicFileWriter, ASaveRemovesTheTemporaryFilesThatKilledSavesOfItsTargetLeft) {
    Place place("stale");
    KillASaveOf(place.target, "k1lledsave00");
    const std::vector<std::string> stale = {TemporaryName("session.qlf", "k1lledsave00"),
                                            TemporaryName("session.qlf", "ab12cd34ef56"),
                                            TemporaryName("session.qlf", "000000000000"),
                                            TemporaryName("session.qlf", "zzzzzzzzzzzz")};
    for (const std::string& name : stale)
        if (!fs::exists(place.folder / name)) Put(place.folder / name, "part of an old save");
    // Alike, but not a name the writer gives its files, or not a file it leaves. The first three
    // are a user's notes, and a name of the form earlier versions gave, which a user may give too.
    const std::vector<std::string> kept = {
        "session.qlf.original.tmp",      "session.qlf.notes123.tmp",
        "session.qlf.ab12cd34.tmp",      TemporaryName("session.qlf", "AB12cd34ef56"),
        TemporaryName("session.qlf", "ab12cd34ef5"), TemporaryName("session.qlf", "ab12cd34ef567"),
        TemporaryName("session.qlf", "ab12-d34ef56"), TemporaryName("session.qlf", "ab12cd34ef56") + ".bak",
        "session.qlf.~qm-save-ab12cd34ef56.TMP", "session.qlf.~qm-sav-ab12cd34ef56.tmp",
        "session.qlf~qm-save-ab12cd34ef56.tmp", "session.qlf.~xx-save-abcdefghijkl.tmp",
        TemporaryName("other.qlf", "ab12cd34ef56"), TemporaryName("xsession.qlf", "ab12cd34ef56")};
    for (const std::string& name : kept) Put(place.folder / name, "the user's own");
    const fs::path victim = place.folder / "victim";
    Put(victim, "precious");
    fs::create_symlink(victim, place.folder / TemporaryName("session.qlf", "link00000000"));
    fs::create_directory(place.folder / TemporaryName("session.qlf", "folder000000"));
    std::set<std::string> expected = place.Names();
    for (const std::string& name : stale) expected.erase(name);

    // A save that fails removes nothing.
    fs::remove(place.target);
    fs::create_directory(place.target);
    AtomicFileWriter refused(place.target.string());
    EXPECT_FALSE(place.Save(refused, "new"));
    EXPECT_EQ(place.Names().size(), expected.size() + stale.size());
    fs::remove(place.target);

    AtomicFileWriter file(place.target.string());
    ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
    EXPECT_EQ(place.Names(), expected);
    for (const std::string& name : kept) EXPECT_EQ(Text(place.folder / name), "the user's own") << name;
    EXPECT_EQ(Text(victim), "precious");
}

// Two saves of one name at the same time, as two programs autosaving into one folder do: each
// holds its temporary file until it is renamed, whatever the other's clean-up finds, and both succeed.
TEST(AtomicFileWriter, TwoSavesOfOneNameAtOnceBothSucceed) {
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "the first opened ends first" : "the last opened ends first");
        Place place(firstEndsFirst ? "at-once-in-order" : "at-once-reversed");
        AtomicFileWriter first(place.target.string()), second(place.target.string());
        ASSERT_TRUE(first.Open()) << first.Failure();
        ASSERT_TRUE(second.Open()) << second.Failure();
        AtomicFileWriter& early = firstEndsFirst ? first : second;
        AtomicFileWriter& late = firstEndsFirst ? second : first;
        EXPECT_TRUE(early.Commit("early", 5)) << early.Failure();
        EXPECT_TRUE(late.Commit("late", 4)) << late.Failure();
        EXPECT_EQ(Text(place.target), "late");
        EXPECT_EQ(place.Names(), std::set<std::string>{"session.qlf"});
    }

    // Two processes saving one name over and over.
    Place place("at-once-processes");
    constexpr int kSaves = 100;
    std::vector<pid_t> savers;
    for (const char* content : {"first saver's session", "second saver's session"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int save = 0; save < kSaves; ++save) {
                AtomicFileWriter file(place.target.string());
                failed += place.Save(file, content) ? 0 : 1;
            }
            ::_exit(failed);
        }
        savers.push_back(child);
    }
    for (const pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed";
    }
    EXPECT_EQ(place.Names(), std::set<std::string>{"session.qlf"});
    EXPECT_TRUE(Text(place.target).ends_with("saver's session")) << Text(place.target);
}

// At a start, the leftovers in earlier runs' folders go, whatever file they were saving: the
// files of saves that were killed, and nothing else, not a save at work, nor a folder's content.
TEST(AtomicFileWriter, RemoveLeftoversClearsAFolderOfWhatKilledSavesLeft) {
    Place place("leftovers");
    const fs::path week3 = place.folder / "Week 3.qlf";
    Put(week3, "week 3");
    KillASaveOf(week3, "k1lledweek03");
    KillASaveOf(place.folder / "Week 4.qlf", "k1lledweek04");
    fs::create_directory(place.folder / "inner");
    KillASaveOf(place.folder / "inner" / "Week 1.qlf", "k1lledweek01");
    AtomicFileWriter atWork((place.folder / "Week 5.qlf").string());
    ASSERT_TRUE(atWork.Open()) << atWork.Failure();
    Put(place.folder / "notes.qlf.original.tmp", "the user's own");
    Put(place.folder / "notes.qlf.~xx-save-abcdefghijkl.tmp", "the user's own");
    std::set<std::string> expected = place.Names();
    ASSERT_EQ(expected.erase(TemporaryName("Week 3.qlf", "k1lledweek03")), 1u);
    ASSERT_EQ(expected.erase(TemporaryName("Week 4.qlf", "k1lledweek04")), 1u);

    AtomicFileWriter::RemoveLeftovers(place.folder.string());
    EXPECT_EQ(place.Names(), expected);
    EXPECT_EQ(Text(week3), "week 3");
    EXPECT_TRUE(fs::exists(place.folder / "inner" / TemporaryName("Week 1.qlf", "k1lledweek01")));
    EXPECT_TRUE(atWork.Commit("week 5", 6)) << atWork.Failure();
    EXPECT_EQ(Text(place.folder / "Week 5.qlf"), "week 5");
}

// The writer's names collide with files already there: it takes another name and leaves them
// as they were, and when every name it is given is taken it gives up and still leaves them.
TEST(AtomicFileWriter, ANameTakenAlreadyIsLeftAsItWas) {
    Place place("collision");
    const fs::path victim = place.folder / "victim";
    Put(victim, "precious");
    const fs::path notes = place.folder / TemporaryName("session.qlf", "mine");
    Put(notes, "the user's own notes");
    fs::create_symlink(victim, place.folder / TemporaryName("session.qlf", "linked00"));
    ASSERT_EQ(::mkfifo((place.folder / TemporaryName("session.qlf", "fifo0000")).c_str(), 0600), 0);
    const std::set<std::string> before = place.Names();

    std::vector<std::string> given;
    auto takenThenFree = [&, next = size_t{0}]() mutable {
        static const char* const names[] = {"mine", "linked00", "fifo0000", "free0000"};
        given.push_back(names[std::min<size_t>(next++, 3)]);
        return given.back();
    };
    AtomicFileWriter file(place.target.string(), takenThenFree);
    ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
    EXPECT_EQ(given, (std::vector<std::string>{"mine", "linked00", "fifo0000", "free0000"}));
    EXPECT_EQ(Text(place.target), "new");
    EXPECT_EQ(place.Names(), before);
    EXPECT_EQ(Text(notes), "the user's own notes");
    EXPECT_EQ(Text(victim), "precious");

    int tries = 0;
    AtomicFileWriter stuck(place.target.string(), [&] {
        ++tries;
        return std::string("mine");
    });
    EXPECT_FALSE(stuck.Open());
    EXPECT_EQ(stuck.FailureCause(), EEXIST);
    EXPECT_GT(tries, 1);
    EXPECT_EQ(place.Names(), before);
    EXPECT_EQ(Text(notes), "the user's own notes");
    EXPECT_EQ(Text(place.target), "new");
}

// A name as long as the folder takes, in single and in several-byte characters, is saved; its
// temporary files, left by a save that was killed, go with the next save, and those of another
// long name alike in its start stay.
TEST(AtomicFileWriter, ANameAsLongAsTheFolderTakesIsSaved) {
    const long limit = ::pathconf(test::TestTempDir().c_str(), _PC_NAME_MAX);
    ASSERT_GE(limit, 64);
    std::string accented;
    while (accented.size() + 2 <= static_cast<size_t>(limit) - 4) accented += "\xc3\xa9";  // "é"
    const std::string names[] = {std::string(250, 'n') + ".qlf", std::string(limit - 4, 'n') + ".qlf",
                                 accented + ".qlf"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        Place place("long-" + std::to_string(name.size()));
        fs::remove(place.target);
        const fs::path target = place.folder / name;
        Put(target, "old");
        const fs::path alike = place.folder / (name.substr(0, name.size() - 6) + "ab.qlf");
        Put(alike, "old");

        // A save killed after creating its temporary file, for each of the two.
        std::set<std::string> left;
        for (const fs::path& file : {target, alike}) {
            const std::set<std::string> before = place.Names();
            {
                AtomicFileWriter interrupted(file.string());
                ASSERT_TRUE(interrupted.Open()) << interrupted.Failure();
                for (const std::string& other : place.Names())
                    if (!before.count(other)) left.insert(other);
            }
        }
        ASSERT_EQ(left.size(), 2u);
        for (const std::string& other : left) {
            EXPECT_LE(other.size(), static_cast<size_t>(limit));
            Put(place.folder / other, "part of an old save");
        }

        AtomicFileWriter file(target.string());
        ASSERT_TRUE(place.Save(file, "new")) << file.Failure();
        EXPECT_EQ(Text(target), "new");
        EXPECT_EQ(place.Names().size(), 3u);  // the two files and the temporary file of the other
    }
}

}  // namespace
}  // namespace qm
