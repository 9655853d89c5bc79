#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "project/DefectPool.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

class ScenarioDatabase;

// The project's defect pools in database order. The pool named "Project" holds the total:
// defects counted in another pool count there too, and defects counted directly in it are
// spread evenly over the others. Pools are found by name without regard to case; a name that
// matches no pool reads 0 and ignores writes.
class Defects : public Persistent, public ObjectList<qm::DefectPool> {
public:
    // Removes the first pool whose name equals `name` exactly (case counts); nothing when none does.
    void Remove(const std::string& name);

    double DefectCount(const std::string& name) const;
    void SetDefectCount(const std::string& name, double count);
    int16_t ReleaseCriteria(const std::string& name) const;
    void SetReleaseCriteria(const std::string& name, int16_t criteria);
    // The first pool whose name matches without regard to case; nullptr when none does.
    std::shared_ptr<qm::DefectPool> DefectPool(const std::string& name) const;

    void RecordDefects();
    // Counts `defects` (negative when removed) into pool `poolName` and into the total pool;
    // defects counted into the total pool itself are shared evenly by the other pools.
    void DistributeDefects(const std::string& poolName, double defects);

    // Appends the rows of DefectPools in table order, each starting with no defects.
    void LoadFromDatabase(ScenarioDatabase& database);

    std::string ClassName() const override { return "Defects"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    // The member DefectPool answers with, or nullptr: no ownership is shared on the way.
    const std::shared_ptr<qm::DefectPool>* Find(std::string_view name) const;
};

}  // namespace qm
