#pragma once

#include <string>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"

namespace qm::test {

// Makes the fixture scenario (or the database at `path`) the current scenario for the scope:
// an in-memory settings store names it and the SQLite reader opens it. The platform services
// are put back at the end.
class FixtureScenarioScope {
public:
    explicit FixtureScenarioScope(const std::string& path = FixtureDatabasePath()) {
        Platform().settingsStore = &store_;
        InstallSqliteScenarioDatabase();
        SaveAppRegKeyValue("Database", path);
    }

private:
    PlatformScope scope_;
    MemorySettingsStore store_;
};

}  // namespace qm::test
