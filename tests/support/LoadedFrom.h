#pragma once

#include <string>

#include "platform/sqlite/SqliteScenarioDatabase.h"

namespace qm::test {

// A new T filled by its LoadFromDatabase from the scenario database at `path`.
template <typename T>
T LoadedFrom(const std::string& path) {
    SqliteScenarioDatabase database(path);
    T loaded;
    loaded.LoadFromDatabase(database);
    return loaded;
}

}  // namespace qm::test
