#include "planning/ResourcePlanNames.h"

#include <algorithm>
#include <cstdint>

#include "planning/ResourcePlanAction.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "runtime/Cp1252.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

// A quoted text longer than this is cut in a message, which must stay readable.
constexpr size_t kLongestQuote = 40;

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The field of every row that has one; a row without is refused by the table's own load.
std::vector<std::string> Column(const std::vector<ScenarioRow>& rows, const char* table, const char* field) {
    std::vector<std::string> values;
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, table);
        if (!fields.IsNull(field)) values.push_back(fields.Text(field));
    }
    return values;
}

}  // namespace

int32_t PlanFileCellCode(const std::string& cell) {
    if (cell == "Hire" || cell == "H") return ResourcePlanAction::Hire;
    if (cell == "Release" || cell == "R") return ResourcePlanAction::Release;
    if (cell == "Vac" || cell == "V") return ResourcePlanAction::Vacation;
    return ResourcePlanAction::WorkOnTasks;
}

std::string TaskTextFormProblem(const std::string& taskText) {
    if (taskText.empty()) return "is empty: a task action lists the tasks to work on";
    if (HoldsLineBreak(taskText)) return "holds a line break, which no plan file can hold";
    // Every separator ends an id: more ids than a task action counts would overflow its count.
    const std::vector<std::string> ids = SplitTaskIds(taskText);
    if (ids.size() > INT16_MAX) return "lists more than 32767 task ids";
    if (Contains(ids, std::string()))
        return "has an empty id: one blank or one comma goes between two ids";
    if (const int32_t code = PlanFileCellCode(taskText); code != ResourcePlanAction::WorkOnTasks) {
        ResourcePlanAction read;
        read.SetAction(code);
        return "would be read back from a plan file as " + read.AsText() + ", not as a task";
    }
    // Plan files are written in Windows-1252: a character it has no form for would come back as "?".
    return Cp1252KeepProblem(taskText, "a plan file");
}

std::string WorkerNameFormProblem(const std::string& name) {
    if (name.find('\t') != std::string::npos || HoldsLineBreak(name))
        return "holds a tab or a line break, which a plan file cannot hold in a name";
    return Cp1252KeepProblem(name, "a plan file");
}

std::string QuotedPlanText(const std::string& text) {
    if (text.size() <= kLongestQuote) return "'" + text + "'";
    // Cut between characters, never inside one.
    return "'" + text.substr(0, Utf8CharacterStart(text, kLongestQuote)) + "...'";
}

ResourcePlanNames::ResourcePlanNames(std::vector<std::string> workerNames, std::vector<std::string> taskIds, Holder holder)
    : workerNames_(std::move(workerNames)), taskIds_(std::move(taskIds)), holder_(holder) {}

ResourcePlanNames ResourcePlanNames::FromScenario(ScenarioDatabase& database) {
    // The plan loads before the tasks: a repeated task Id, which would make a plan's id name
    // either task, is refused here as the task load would refuse it.
    const std::vector<ScenarioRow> tasks = database.ReadTable("Tasks", "Id");
    CheckKeysDiffer(tasks, "Tasks", {"Id"}, "each task needs an Id of its own.");
    return FromRows(database.ReadTable("Workers"), tasks);
}

ResourcePlanNames ResourcePlanNames::FromRows(const std::vector<ScenarioRow>& workers, const std::vector<ScenarioRow>& tasks) {
    return ResourcePlanNames(Column(workers, "Workers", "Name"), Column(tasks, "Tasks", "Id"));
}

void ResourcePlanNames::Include(const ResourcePlanNames& other) {
    workerNames_.insert(workerNames_.end(), other.workerNames_.begin(), other.workerNames_.end());
    taskIds_.insert(taskIds_.end(), other.taskIds_.begin(), other.taskIds_.end());
    if (other.holder_ == Holder::Scenario) holder_ = Holder::Scenario;
}

std::string ResourcePlanNames::WorkerNameProblem(const std::string& name) const {
    if (name.empty() || Contains(workerNames_, name)) return WorkerNameFormProblem(name);
    // The pool keys its workers without regard to case, so at most one name differs only so.
    const std::string folded = FoldCase(name);
    const bool scenario = holder_ == Holder::Scenario;
    for (const std::string& worker : workerNames_)
        if (FoldCase(worker) == folded)
            return "is spelt " + QuotedPlanText(worker) +
                   (scenario ? " in the Workers table: a plan names its workers as that table does"
                             : " among the project's workers: a plan names its workers as the project does");
    return scenario ? "is not in the Workers table" : "is not one of the project's workers";
}

std::string ResourcePlanNames::TaskTextProblem(const std::string& taskText) const {
    if (std::string problem = TaskTextFormProblem(taskText); !problem.empty()) return problem;
    for (const std::string& id : SplitTaskIds(taskText))
        if (!Contains(taskIds_, id))
            return "names the task " + QuotedPlanText(id) + ", which is not a task of the " +
                   (holder_ == Holder::Scenario ? "scenario" : "project");
    return {};
}

}  // namespace qm
