/*
 * Builds SQLite scenario databases for tests from the schema plus given SQL files. They go into
 * one temporary folder per test process, made on first use and removed at exit.
 */
#include "tests/support/FixtureDatabase.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sqlite/SqlScript.h"

namespace qm::test {

namespace {
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // The process id keeps test programs that run at the same time from sharing a folder.
        path = std::filesystem::temp_directory_path() / ("quillmarsh-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
}  // namespace

std::string TestTempDir() {
    static TempFolder folder;
    return folder.path.string();
}

std::string SourcePath(const std::string& relative) {
    // A path starting with '/' counts as absolute and is returned unchanged.
    if (!relative.empty() && relative.front() == '/') return relative;
    return std::string(QM_SOURCE_DIR) + "/" + relative;
}

std::string BuildScenario(const std::string& name, const std::vector<std::string>& sqlFiles) {
    // The schema goes first, so the tables exist before the scenario files' rows.
    std::vector<std::string> files{SourcePath("data/schema.sql")};
    for (const auto& file : sqlFiles) files.push_back(SourcePath(file));
    std::string path = TestTempDir() + "/" + name;
    BuildDatabaseFromSql(files, path);
    return path;
}

std::string ScenarioFromSql(const std::string& name, const std::string& sql) {
    std::string sqlPath = TestTempDir() + "/" + name + ".sql";
    // The temporary stream closes, flushing the SQL, before BuildScenario reads the file.
    std::ofstream(sqlPath) << sql;
    return BuildScenario(name + ".db", {sqlPath});
}

std::string FixtureDatabasePath() {
    static const std::string path = BuildScenario("fixture.db", {"tests/fixtures/fixture.sql"});
    return path;
}

}  // namespace qm::test
