#pragma once

#include <optional>
#include <string>
#include <vector>

#include "planning/ResourcePlanLineItem.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

class ScenarioDatabase;
class Skills;

// The learner's week-by-week staffing plan: its rows in order, row i shown in grid row i.
class ResourcePlan : public Persistent, public ObjectList<ResourcePlanLineItem> {
public:
    // Appends the scenario's initial plan: each row of ResourcePlan with its ResourceActions. A row
    // whose skill is not in the catalogue fails the load, naming the row.
    void LoadFromDatabase(ScenarioDatabase& database, const Skills& catalogue);

    // The skill id of the first row whose skill is not in the catalogue; none when every row's is.
    std::optional<int16_t> SkillNotIn(const Skills& catalogue) const;

    // Writes the plan as a plan file: a header line, then one line per row with its skill id,
    // worker and the grid texts of weeks 1 to 32, TAB-separated, CR LF ended. Creates the file
    // or replaces it whole; anything else than a regular file under that name is left alone and
    // the export fails.
    void Export(const std::string& fileName) const;
    // Replaces the rows by those of a plan file and returns true. The file is read whole into a
    // new plan first: a file that cannot be read, that is not a regular file or is larger than
    // 1 MB (both refused before reading), one of more than 1000 plan rows, a first line that is
    // not the header, or a damaged line (one whose skill is not in the catalogue, whose worker is
    // none of the given scenario's workers, or with a week cell that is no action and no list of
    // the given task ids, among them) raises an error naming the file (and the line and cell) and
    // leaves this plan as it was.
    bool Import(const std::string& fileName, const Skills& catalogue, const std::vector<std::string>& workerNames,
                const std::vector<std::string>& taskIds);

    std::string ClassName() const override { return "ResourcePlan"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
