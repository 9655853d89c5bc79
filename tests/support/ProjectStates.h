#pragma once

#include <memory>

#include "runtime/ScenarioDatabase.h"

namespace qm {
class Project;
}

namespace qm::test {

// The fixture scenario loaded into a new project.
std::shared_ptr<Project> LoadedFixtureProject(ScenarioDatabase& fixture);

// The fixture scenario loaded and then moved on so that every member of the project holds
// state of its own: tasks complete, in progress and delayed, the deferred task added, workers
// on the project with assignments, hours and overtime, a second week in every history, a
// fired condition, a risk, an education plan line, series entries, cost, defects, attitudes
// and a deferred reference.
std::shared_ptr<Project> BusyFixtureProject(ScenarioDatabase& fixture);

}  // namespace qm::test
