#pragma once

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

    std::string ClassName() const override { return "ResourcePlan"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
