#include "project/Defects.h"

#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "runtime/Archive.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

const std::string TotalPoolName = "Project";

}  // namespace

void Defects::Remove(const std::string& name) {
    for (int32_t position = 1; position <= Count(); ++position) {
        if (Item(position)->Name() == name) {
            MemberCollection().Remove(position);
            return;
        }
    }
}

const std::shared_ptr<DefectPool>* Defects::Find(std::string_view name) const {
    for (const auto& pool : *this)
        if (EqualsNoCase(pool->Name(), name)) return &pool;
    return nullptr;
}

std::shared_ptr<DefectPool> Defects::DefectPool(const std::string& name) const {
    const auto* found = Find(name);
    return found ? *found : nullptr;
}

double Defects::DefectCount(const std::string& name) const {
    auto pool = DefectPool(name);
    return pool ? pool->Defects() : 0.0;
}

void Defects::SetDefectCount(const std::string& name, double count) {
    if (auto pool = DefectPool(name)) pool->SetDefects(count);
}

int16_t Defects::ReleaseCriteria(const std::string& name) const {
    auto pool = DefectPool(name);
    return pool ? pool->ReleaseCriteria() : int16_t{0};
}

void Defects::SetReleaseCriteria(const std::string& name, int16_t criteria) {
    if (auto pool = DefectPool(name)) pool->SetReleaseCriteria(criteria);
}

void Defects::RecordDefects() {
    for (const auto& pool : *this) pool->RecordDefects();
}

// The total pool is the one "Project" finds, so a pool name naming it in another letter case
// counts once, not twice; the share of each other pool divides by how many there are, so a
// scenario without a total pool shares among all its pools instead of dividing by zero.
void Defects::DistributeDefects(const std::string& poolName, double defects) {
    // Found as plain pointers: this runs for every worker-hour.
    const auto* poolFound = Find(poolName);
    const auto* totalFound = Find(TotalPoolName);
    qm::DefectPool* const pool = poolFound ? poolFound->get() : nullptr;
    qm::DefectPool* const total = totalFound ? totalFound->get() : nullptr;
    if (pool) pool->SetDefects(pool->Defects() + defects);

    bool intoTotal = total ? pool == total : EqualsNoCase(poolName, TotalPoolName);
    if (!intoTotal) {
        if (total) total->SetDefects(total->Defects() + defects);
        return;
    }
    int32_t others = Count() - (total ? 1 : 0);
    for (const auto& other : *this)
        if (other.get() != total) other->SetDefects(other->Defects() + defects / others);
}

void Defects::LoadFromDatabase(ScenarioDatabase& database) {
    const std::vector<ScenarioRow> rows = database.ReadTable("DefectPools");
    // Tasks find their pool by name without regard to case; a second pool of the same name would
    // silently take a share of every defect.
    CheckKeysDiffer(rows, "DefectPools", {"Name"}, "each defect pool needs a name of its own.");
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, "DefectPools");
        auto pool = std::make_shared<qm::DefectPool>();
        pool->SetName(fields.Text("Name"));
        pool->SetReleaseCriteria(fields.Int16("ReleaseCriteria"));
        Add(std::move(pool));
    }
}

void Defects::WriteProperties(Archive& archive) const {
    WriteMembers(archive);
}

void Defects::ReadProperties(Archive& archive, float) {
    ReadMembers(archive);
}

}  // namespace qm
