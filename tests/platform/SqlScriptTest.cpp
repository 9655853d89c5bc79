/*
 * Checks that a failing BuildDatabaseFromSql raises DatabaseError naming the file at fault. It
 * covers two failures: the target path is an existing folder, or a listed SQL file does not exist.
 * After each failure the test checks what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sqlite/SqlScript.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// One failure case. targetIsFolder puts a folder holding a subfolder at the target path.
// sqlFileMissing lists a never-written file after the valid schema.
struct FailedBuild {
    const char* name;
    bool targetIsFolder;
    bool sqlFileMissing;
    const char* namedFile;  // the file the message must name
};

class SqlScriptFailure : public testing::TestWithParam<FailedBuild> {};

// A build that fails raises a clear error naming the file and leaves no partial database behind;
// a folder in the target's place is left as it was.
TEST_P(SqlScriptFailure, RaisesNamingTheFileAndLeavesNoPartialFile) {
    const FailedBuild& c = GetParam();
    // Each case gets its own folder, named after the case.
    const fs::path folder = fs::path(test::TestTempDir()) / "sqlscript" / c.name;
    // The folder is removed first, so files left by an earlier run cannot change the outcome.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path schema = folder / "schema.sql";
    std::ofstream(schema) << "CREATE TABLE Items (Id INTEGER);";
    const fs::path target = folder / "out.db";
    // The target is a folder that is not empty.
    if (c.targetIsFolder) fs::create_directories(target / "inside");
    const fs::path missing = folder / "missing.sql";
    std::vector<std::string> files{schema.string()};
    if (c.sqlFileMissing) files.push_back(missing.string());

    try {
        BuildDatabaseFromSql(files, target.string());
        FAIL() << "the build did not fail";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), ErrorNumber::DatabaseError);
        // The expected name is the full path inside the case folder, not just the file name.
        const std::string named = (folder / c.namedFile).string();
        EXPECT_NE(error.Description().find(named), std::string::npos) << error.Description();
    }
    EXPECT_FALSE(fs::exists(folder / "out.db.partial"));
    // In the folder case the subfolder must survive. In the missing-file case no folder was made,
    // so false is expected.
    EXPECT_EQ(fs::is_directory(target / "inside"), c.targetIsFolder);
}

// Test names come from the name field, for example SqlScriptFailure/TargetIsAFolder.
INSTANTIATE_TEST_SUITE_P(SqlScript, SqlScriptFailure,
                         testing::Values(FailedBuild{"TargetIsAFolder", true, false, "out.db"},
                                         FailedBuild{"SqlFileMissing", false, true, "missing.sql"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
