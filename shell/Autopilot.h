#pragma once

namespace qm {

class AppSettings;
class Project;

// Carries out the resource plan on the workers before a week, in place of the staffing dialog,
// when the settings' Autopilot is on. Looks at the week about to be run and the six after it,
// week by week and row by row: a Hire of this week requests a worker still in the pool; a
// Release within reach returns a worker on the project to the pool once its first-priority
// task is done; a Task action places one of its ids in the first usable slot of a worker on the
// project; a task action whose text the plan may not hold is not carried out. Changes only
// workers' Status and TaskAssignment; reports nothing.
void Autopilot(const AppSettings& settings, Project& project);

}  // namespace qm
