#pragma once

#include <string>
#include <vector>

#include "planning/ResourcePlanLineItem.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

class ResourcePlanContext;
class ResourcePlanNames;
class ScenarioDatabase;
class ScenarioRow;
class Skills;

// The learner's week-by-week staffing plan: its rows in order, row i shown in grid row i.
class ResourcePlan : public Persistent, public ObjectList<ResourcePlanLineItem> {
public:
    // Appends the scenario's initial plan: each row of ResourcePlan with its ResourceActions. What
    // the autopilot could not carry out or a plan file could not give back fails the load, naming
    // table, row and field: a skill not in the catalogue, a worker or a task text `names` refuses,
    // an action code that is no action, a week before the first, more rows than a plan file holds
    // or a plan whose file would be larger than one may be.
    void LoadFromDatabase(ScenarioDatabase& database, const Skills& catalogue, const ResourcePlanNames& names);
    // Refuses, naming its row of table ResourcePlan and the task, the row with which a task's
    // planned labour, priced from the project's skills and pool, would add up past 32 bits: no
    // budget line could price it. `rows` are the table's rows the plan was loaded from.
    void RefuseLabourPastBound(const std::vector<ScenarioRow>& rows, const ResourcePlanContext& project) const;

    // The first row whose skill is not in the catalogue; null when every row's is.
    const ResourcePlanLineItem* RowWithSkillNotIn(const Skills& catalogue) const;

    // Writes the plan as a plan file: a header line, then one line per row with its skill id,
    // worker and the grid texts of weeks 1 to 32 (or to the plan's last week, when later),
    // TAB-separated, CR LF ended. Creates the file or replaces it whole; anything else than a
    // regular file under that name is left alone and the export fails, as it does, writing
    // nothing, for a row whose worker name or task text would break its line apart.
    void Export(const std::string& fileName) const;
    // Replaces the rows by those of a plan file and returns true. The file is Windows-1252 text,
    // or UTF-8 when it starts with UTF-8's byte order mark. It is read whole into a new plan first: a file that cannot be read, that is not a regular file or is larger than
    // 1 MB (both refused before reading), one of more than 1000 plan rows, a first line that is
    // not the header, or a damaged line (a skill not in the catalogue, a worker name that `names`
    // refuses, or a task cell, any but Hire, H, Release, R, Vac and V, whose text it refuses), and
    // a line with which a task's planned labour, priced from the project's skills and pool, adds
    // up past 32 bits, raises an error naming the file (and the line and cell, or the task) and
    // leaves this plan as it was.
    bool Import(const std::string& fileName, const ResourcePlanContext& project, const ResourcePlanNames& names);

    std::string ClassName() const override { return "ResourcePlan"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }

private:
    // Refuses, naming its ResourcePlan row, the line with which the plan's file would pass the
    // largest a plan file may be; `rows` are the table's rows the plan was loaded from.
    void RefuseRowPastLargestFile(const std::vector<ScenarioRow>& rows) const;
};

}  // namespace qm
