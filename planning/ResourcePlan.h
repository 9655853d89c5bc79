#pragma once

#include <optional>

#include "core/ObjectList.h"
#include "core/Persistent.h"
#include "planning/ResourcePlanLineItem.h"

namespace qm {

class Project;
class ScenarioDatabase;

// The learner's week-by-week staffing plan: its rows in order, row i shown in grid row i.
class ResourcePlan : public Persistent, public ObjectList<ResourcePlanLineItem> {
public:
    // Appends the scenario's initial plan: each row of ResourcePlan with its ResourceActions.
    void LoadFromDatabase(ScenarioDatabase& database);

    // The planned labour cost of the task: the sum of the rows' costs in row order.
    int32_t TaskCost(const Project& project, const std::string& taskId) const;

    // Writes the plan as a plan file: a header line, then one line per row with its skill id,
    // worker and the grid texts of weeks 1 to 32, TAB-separated, CR LF ended. Creates the file
    // or replaces it whole.
    void Export(const std::string& fileName) const;
    // Replaces the rows by those of a plan file and returns true. The file is read whole into a
    // new plan first: a file that cannot be read, or a damaged line, raises an error naming the
    // file (and the line) and leaves this plan as it was. Given the size of the skill catalogue,
    // a line whose skill id names no skill of it is damaged too.
    bool Import(const std::string& fileName, std::optional<int32_t> skillCount = std::nullopt);

    std::string ClassName() const override { return "ResourcePlan"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
