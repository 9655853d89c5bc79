#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class ScenarioDatabase;
class ScenarioRow;

// The one reading of what a resource-plan row may hold, shared by the scenario load, the plan
// files, the week-cell dialog and the autopilot: a row's worker is named exactly as the
// scenario names that worker, and a task action lists ids of the scenario's tasks, one blank,
// tab or comma between two ids. What passes can be carried out and written to a plan file and
// read back unchanged; what does not is refused with the reason these functions give.
//
// Each reason is a phrase that follows its subject: "The task text '3, 4' " + reason, or for a
// worker "The worker 'x' " + reason.

// Why a task action cannot hold the text, whatever tasks the scenario has; empty when its form
// is sound: not empty, no line break, at most 32767 ids, none of them empty, not a word a plan
// file reads as another action, and only characters a plan file keeps.
std::string TaskTextFormProblem(const std::string& taskText);

// Why a plan row cannot name the worker, whatever workers the scenario has (a tab or line
// break, a character a plan file does not keep); empty when it can. An empty name is a row
// without a worker and can.
std::string WorkerNameFormProblem(const std::string& name);

// The action code a plan file's week cell stands for: Hire or H, Release or R, Vac or V (exact
// case), and a task action for any other text.
int32_t PlanFileCellCode(const std::string& cell);

// A text as a message quotes it: whole, or its start and "..." when it is long.
std::string QuotedPlanText(const std::string& text);

// The workers and tasks of one scenario, held-back ones included, that its plan may name.
class ResourcePlanNames {
public:
    // Whose names they are, as a reason says: the scenario's, or only a project's own when its
    // scenario cannot be read.
    enum class Holder { Scenario, Project };

    ResourcePlanNames() = default;
    ResourcePlanNames(std::vector<std::string> workerNames, std::vector<std::string> taskIds,
                      Holder holder = Holder::Scenario);
    // Every Name of table Workers and every Id of table Tasks.
    static ResourcePlanNames FromScenario(ScenarioDatabase& database);
    // Every Name of the Workers rows and every Id of the Tasks rows, read already and their Ids
    // found to differ.
    static ResourcePlanNames FromRows(const std::vector<ScenarioRow>& workers, const std::vector<ScenarioRow>& tasks);
    // Adds the other's names to these; with the scenario's they are the scenario's.
    void Include(const ResourcePlanNames& other);
    // True when these are the scenario's names, false when only a project's own.
    bool HoldsScenario() const { return holder_ == Holder::Scenario; }

    // Empty when a row may name the worker; the reason otherwise. Names compare exactly: the
    // autopilot, the pre-week check and the costs find the worker by its exact name.
    std::string WorkerNameProblem(const std::string& name) const;
    // Empty when a task action may hold the text; the reason otherwise. Ids compare exactly.
    std::string TaskTextProblem(const std::string& taskText) const;

private:
    std::vector<std::string> workerNames_;
    std::vector<std::string> taskIds_;
    Holder holder_ = Holder::Scenario;
};

}  // namespace qm
