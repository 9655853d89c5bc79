#pragma once

#include "core/Platform.h"
#include "core/Registry.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"

namespace qm::test {

// Makes the fixture scenario the current scenario for the scope: an in-memory settings store
// names it and the SQLite reader opens it. The platform services are put back at the end.
class FixtureScenarioScope {
public:
    FixtureScenarioScope() {
        Platform().settingsStore = &store_;
        InstallSqliteScenarioDatabase();
        SaveAppRegKeyValue("Database", FixtureDatabasePath());
    }

private:
    PlatformScope scope_;
    MemorySettingsStore store_;
};

}  // namespace qm::test
