#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qm {

class ScenarioDatabase;
class ScenarioRow;
class Task;

// A new task from one row of the Tasks table, with its role mix and the skills its TaskSkills
// rows require (effort = 8 hours × staffing × duration). A missing or unreadable value raises
// an error naming the task, the table and the field; the description, read later, is checked too.
std::shared_ptr<Task> ReadTask(const ScenarioRow& row, ScenarioDatabase& database);

// The task's description in its row of Tasks, empty when Null. Not kept in the task: it is read
// whenever it is shown.
std::string TaskDescription(const ScenarioRow& row);

// The Ids of a predecessor text: separated by commas, blanks dropped wherever they stand
// ("3, 5,7" gives 3, 5 and 7; "1 0" gives 10). Empty Ids between commas are kept for the
// caller to pass on.
std::vector<std::string> ParsePredecessorIds(const std::string& text);

}  // namespace qm
