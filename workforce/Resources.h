#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Persistent.h"
#include "workforce/ResourcesContext.h"
#include "workforce/Worker.h"

namespace qm {

class ScenarioDatabase;
class ScenarioRow;

// The pool of every worker of the scenario, on the project or not, keyed by name (without
// regard to case) in the order added, with each worker's table of pairwise compatibilities.
class Resources : public Persistent {
public:
    using Enumerator = Collection<std::shared_ptr<qm::Worker>>::ConstIterator;

    std::string ClassName() const override { return "Resources"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

    // The worker whose name equals `name` exactly (case-sensitive), or none.
    std::shared_ptr<qm::Worker> Worker(const std::string& name) const;
    // Adds the worker under its name, with an empty compatibility table; a name already in
    // the pool fails on the duplicate key.
    void Add(std::shared_ptr<qm::Worker> worker);
    // Removes the worker and its compatibility table, so the name can be added again. The key
    // is taken by value: it is often the removed worker's own name, which goes with the worker.
    void Remove(std::string key);
    // Whether a worker of this name (without regard to case) is in the pool.
    bool Contains(const std::string& name) const { return workers_.Contains(name); }
    // By position from 1, or by name without regard to case.
    const std::shared_ptr<qm::Worker>& Item(int32_t position) const { return workers_.Item(position); }
    const std::shared_ptr<qm::Worker>& Item(const std::string& key) const { return workers_.Item(key); }
    Enumerator begin() const { return workers_.begin(); }
    Enumerator end() const { return workers_.end(); }
    int32_t Count() const { return workers_.Count(); }
    // Changes whenever a worker is added or removed (see Collection).
    uint64_t MembershipStamp() const { return workers_.MembershipStamp(); }

    // Adds to `name`'s table the compatibility of that worker with `pairing`.
    void AddCompatibility(const std::string& name, const std::string& pairing, double value);
    // The stored value for the pair: a's entry for b, else b's entry for a, else 1.0.
    double BaseCompatibility(const qm::Worker& a, const qm::Worker& b) const;
    // BaseCompatibility of every pair of `members`, first with second, first with third, ...,
    // second with third, ...: each member's table looked up once, not once per pair.
    std::vector<double> PairBaseCompatibilities(const std::vector<const qm::Worker*>& members) const;

    // Reads the named worker's row of table Workers, whatever its deferral flag, and adds the
    // worker; nothing when there is no such row. Its own compatibility table stays empty.
    // The project gives the skill catalogue each worker's skill copies and the tasks.
    void LoadDeferredResource(ScenarioDatabase& database, const ResourcesContext& project, const std::string& name);
    // Loads the workers that are not deferred, in ascending order of name, then the
    // compatibilities. A compatibility row whose owner is a deferred worker is skipped. The
    // deferred workers' rows are read too, and every row of a worker's own tables must name a
    // worker: a bad row fails the load, named.
    void LoadFromDatabase(ScenarioDatabase& database, const ResourcesContext& project);

private:
    using Table = Collection<std::shared_ptr<DblObject>>;

    // a's entry for b, else b's entry for a, else 1.0; b's table is fetched only when needed.
    template <typename TableOf>
    static double StoredCompatibility(const Table& ofA, const qm::Worker& a, TableOf ofB, const qm::Worker& b);

    // A new worker from its Workers row and the TertiarySkills and TrainingBenefit rows of its
    // name; a bad value raises an error naming the worker, the table and the field.
    std::shared_ptr<qm::Worker> LoadResource(ScenarioDatabase& database, const ResourcesContext& project,
                                             const ScenarioRow& row) const;
    std::shared_ptr<qm::Worker> BuildWorker(ScenarioDatabase& database, const ResourcesContext& project,
                                            const ScenarioRow& row, const std::string& name) const;

    Collection<std::shared_ptr<qm::Worker>> workers_;
    Collection<std::shared_ptr<Table>> compatibilities_;
};

}  // namespace qm
