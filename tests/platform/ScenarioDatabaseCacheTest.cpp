#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/sqlite/ScenarioDatabaseCache.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/Common.h"
#include "runtime/Registry.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/FixtureScenarioScope.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

using test::ErrorOf;
namespace fs = std::filesystem;

// A scenario holding one worker of the given name, built (written aside, then moved into place)
// under `name` in the test's temp folder.
std::string ScenarioWithWorker(const std::string& name, const std::string& worker) {
    return test::ScenarioFromSql(name, "INSERT INTO Workers (Name, Title) VALUES ('" + worker + "', 'Tester');");
}

std::string OnlyWorker(ScenarioDatabase& database) {
    auto rows = database.ReadTable("Workers");
    return rows.size() == 1 ? rows[0]["Name"].ToString() : "(" + std::to_string(rows.size()) + " workers)";
}

// A cache over the SQLite reader that counts the files it really opens.
struct CountingCache {
    int opens = 0;
    ScenarioDatabaseCache cache{[this](const std::string& path) {
        ++opens;
        return std::make_shared<SqliteScenarioDatabase>(path);
    }};
};

TEST(ScenarioDatabaseCache, KeepsOneConnectionPerFileUntilTheFileOrPathChanges) {
    const std::string first = ScenarioWithWorker("cache-first", "Ann");
    const std::string second = ScenarioWithWorker("cache-second", "Bo");
    CountingCache counting;

    {
        auto a = counting.cache.Open(first);
        auto b = counting.cache.Open(first);
        EXPECT_EQ(OnlyWorker(*a), "Ann");
        EXPECT_EQ(OnlyWorker(*b), "Ann");
        EXPECT_EQ(b->Path(), first);
    }
    EXPECT_EQ(counting.opens, 1);  // kept after its readers are gone

    auto other = counting.cache.Open(second);
    EXPECT_EQ(OnlyWorker(*other), "Bo");
    EXPECT_EQ(OnlyWorker(*counting.cache.Open(first)), "Ann");
    EXPECT_EQ(counting.opens, 3);
    EXPECT_EQ(OnlyWorker(*other), "Bo");  // a reader handed out earlier keeps its connection

    // Rebuilt at the same path: a new file takes the old one's place.
    ScenarioWithWorker("cache-first", "Cy");
    EXPECT_EQ(OnlyWorker(*counting.cache.Open(first)), "Cy");
    EXPECT_EQ(counting.opens, 4);
    counting.cache.Open(first);
    EXPECT_EQ(counting.opens, 4);
}

TEST(ScenarioDatabaseCache, SeesAFileRewrittenInPlace) {
    const std::string path = ScenarioWithWorker("cache-in-place", "Ann");
    CountingCache counting;
    EXPECT_EQ(OnlyWorker(*counting.cache.Open(path)), "Ann");

    // Another program changes the rows in the same file; its time is set apart from the first
    // open's, as a later write's would be, whatever the clock's resolution.
    const auto before = fs::last_write_time(path);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(writer, "UPDATE Workers SET Name = 'Dee'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    fs::last_write_time(path, before + std::chrono::seconds(1));

    EXPECT_EQ(OnlyWorker(*counting.cache.Open(path)), "Dee");
    EXPECT_EQ(counting.opens, 2);
}

TEST(ScenarioDatabaseCache, AFailedOpenIsNotKeptAndGivesTheReadersError) {
    const std::string path = test::TestTempDir() + "/cache-missing.db";
    std::string direct;
    ASSERT_EQ(ErrorOf([&] { SqliteScenarioDatabase reader(path); }, &direct), ErrorNumber::DatabaseError);
    CountingCache counting;

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string cached;
        EXPECT_EQ(ErrorOf([&] { counting.cache.Open(path); }, &cached), ErrorNumber::DatabaseError);
        EXPECT_EQ(cached, direct);
    }
    EXPECT_EQ(counting.opens, 2);

    // Once the file is there it opens; once it is gone again, the kept connection is not used.
    fs::copy_file(ScenarioWithWorker("cache-source", "Ann"), path);
    EXPECT_EQ(OnlyWorker(*counting.cache.Open(path)), "Ann");
    fs::remove(path);
    std::string gone;
    EXPECT_EQ(ErrorOf([&] { counting.cache.Open(path); }, &gone), ErrorNumber::DatabaseError);
    EXPECT_EQ(gone, direct);
}

// The installed reader, as the sessions use it: the "Database" setting names the file.
TEST(ScenarioDatabaseCache, TheInstalledReaderFollowsTheDatabaseSetting) {
    const std::string first = ScenarioWithWorker("session-first", "Ann");
    const std::string second = ScenarioWithWorker("session-second", "Bo");
    test::FixtureScenarioScope scope(first);
    EXPECT_EQ(OnlyWorker(*OpenScenarioDatabase()), "Ann");

    SaveAppRegKeyValue("Database", second);
    EXPECT_EQ(OnlyWorker(*OpenScenarioDatabase()), "Bo");

    ScenarioWithWorker("session-second", "Cy");
    EXPECT_EQ(OnlyWorker(*OpenScenarioDatabase()), "Cy");

    SaveAppRegKeyValue("Database", test::TestTempDir() + "/session-missing.db");
    std::string description;
    EXPECT_EQ(ErrorOf([] { OpenScenarioDatabase(); }, &description), ErrorNumber::DatabaseError);
    EXPECT_NE(description.find("session-missing.db' does not exist."), std::string::npos) << description;
}

}  // namespace
}  // namespace qm
