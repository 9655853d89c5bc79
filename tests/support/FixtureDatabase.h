#pragma once

#include <string>
#include <vector>

namespace qm::test {

// A folder of its own for one test program run, removed at exit.
std::string TestTempDir();

// The test fixture scenario (schema + tests/fixtures/fixture.sql) built into a real SQLite
// file once per test program; returns its path.
std::string FixtureDatabasePath();

// Builds a database from the schema and the given SQL files (paths relative to the source
// tree, or absolute) under the temp folder, named `name`; returns its path.
std::string BuildScenario(const std::string& name, const std::vector<std::string>& sqlFiles);

// Builds a database named `name` from the schema and the rows of `sql` (SQL text); returns its path.
std::string ScenarioFromSql(const std::string& name, const std::string& sql);

// A path inside the source tree.
std::string SourcePath(const std::string& relative);

}  // namespace qm::test
