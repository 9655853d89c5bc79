/*
 * Builds a task from one Tasks row and the TaskSkills rows that carry its Id, and splits
 * predecessor text into Ids. ReadTask reads the other fields inside one try block, so any
 * RuntimeError they raise is raised again with the task's Id in front. Skills are read after the
 * duration because each skill's effort comes from it.
 */
#include "project/TaskReader.h"

#include "project/ScenarioFields.h"
#include "project/Task.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {
void ReadRequiredSkills(Task& task, const ScenarioFields& tasks, ScenarioDatabase& database) {
    for (const ScenarioRow& row : database.ReadWhere("TaskSkills", "TaskId", tasks.Value("Id"))) {
        ScenarioFields fields(row, "TaskSkills");
        auto skill = std::make_shared<TaskSkill>();
        skill->SetTaskId(fields.Text("TaskId"));
        skill->SetSkillId(fields.Int16("SkillId"));
        // A planned number of people, fractions allowed. However large, the hours worked on the task
        // are what a week could carry past its count, and that stops the project then.
        skill->SetPlannedStaffing(fields.NonNegativeDouble("Staffing"));
        // Hours at eight a day: staffing 1.5 over a 10-day duration gives 8 × 1.5 × 10 = 120.
        skill->SetEffort(8.0 * skill->PlannedStaffing() * task.Duration());
        task.Skills()->Add(std::move(skill));
    }
}
}  // namespace

std::shared_ptr<Task> ReadTask(const ScenarioRow& row, ScenarioDatabase& database) {
    ScenarioFields fields(row, "Tasks");
    auto task = std::make_shared<Task>();
    // Read outside the try, so a fault in the Id itself is not wrapped, and every later error can
    // name the task.
    task->SetId(fields.Text("Id"));
    try {
        task->SetName(fields.Text("Name"));
        task->SetDuration(fields.NonNegativeInt16("Duration"));
        task->SetDefectMode(fields.Int32("DefectMode"));
        task->SetDefectPool(fields.Text("DefectPool"));
        task->SetNetworkRow(fields.Int16("NetRow"));
        task->SetNetworkCol(fields.Int16("NetCol"));
        task->SetCARE(CARE::FromRow(fields));
        ReadRequiredSkills(*task, fields, database);
        TaskDescription(row);  // read whenever it is shown: checked now
    } catch (const RuntimeError& error) {
        throw RuntimeError(error.Number(), "Task " + task->Id() + ": " + error.Description(), "Project.LoadTask");
    }
    return task;
}

std::string TaskDescription(const ScenarioRow& row) { return ScenarioFields(row, "Tasks").TextOrEmpty("Description"); }

std::vector<std::string> ParsePredecessorIds(const std::string& text) {
    std::vector<std::string> ids;
    std::string current;
    for (char c : text) {
        if (c == ',') {
            ids.push_back(current);
            current.clear();
        } else if (c != ' ') {
            current += c;
        }
    }
    // The last Id is pushed after the loop, so empty text gives one empty Id and a trailing comma
    // gives an empty last Id.
    ids.push_back(current);
    return ids;
}

}  // namespace qm
