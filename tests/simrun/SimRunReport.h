#pragma once

#include <string>
#include <vector>

#include "tests/simrun/SimRunPrompter.h"

namespace qm {
class Project;
}

namespace qm::simrun {

// The run's results as one JSON object with exactly the keys "weeks", "tasks", "workers",
// "fired", "errors" and "complete". "errors" holds one object per error (title, text, week,
// day) in the order they came. Element i of "weeks" is element i of the weekly series, the end of
// week i - 1 (element 1 is day 0): its CalendarTime is 5 x (i - 1), or the project's calendar
// when that is smaller (a project ends mid-week); Cost is that week's own cost (the rise of the
// cumulative cost); a series without element i, such as a budgeted cost plan that ends
// earlier, gives null.
std::string SimRunReport(Project& project, bool complete, const std::vector<RunError>& errors);

}  // namespace qm::simrun
