#include "workforce/Resources.h"

#include <set>
#include <utility>
#include <vector>

#include "project/CARE.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "project/Skill.h"
#include "project/Skills.h"
#include "project/TaskNetwork.h"
#include "runtime/Archive.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

// The first task of a scenario; initial staff start on it.
const std::string kFirstTaskId = "1";

// The tables of a worker's own rows, each read once for the load.
struct WorkerRowTables {
    std::vector<ScenarioRow> compatibilities;
    std::vector<ScenarioRow> tertiarySkills;
    std::vector<ScenarioRow> trainingBenefits;
};

// A worker's own rows are kept under keys: a second compatibility with the same worker or a
// second benefit of the same course would fail to be stored, a second value for the same skill
// would silently replace the first.
WorkerRowTables ReadWorkerRowTables(ScenarioDatabase& database) {
    WorkerRowTables tables;
    tables.compatibilities = database.ReadTable("Compatibilities");
    CheckKeysDiffer(tables.compatibilities, "Compatibilities", {"Name", "Pairing"},
                    "a worker has one compatibility with each other worker.");
    tables.tertiarySkills = database.ReadTable("TertiarySkills");
    CheckKeysDiffer(tables.tertiarySkills, "TertiarySkills", {"Name", {"SkillId", KeyRead::Int16}},
                    "a worker has one value for each skill.");
    tables.trainingBenefits = database.ReadTable("TrainingBenefit");
    CheckKeysDiffer(tables.trainingBenefits, "TrainingBenefit", {"Name", {"ClassId", KeyRead::Int16}},
                    "a worker has one benefit from each course.");
    return tables;
}

}  // namespace

std::shared_ptr<Worker> Resources::Worker(const std::string& name) const {
    std::shared_ptr<qm::Worker> found;
    for (const auto& worker : workers_)
        if (worker->Name() == name) found = worker;
    return found;
}

void Resources::Add(std::shared_ptr<qm::Worker> worker) {
    const std::string name = worker->Name();
    workers_.Add(std::move(worker), name);
    compatibilities_.Add(std::make_shared<Table>(), name);
}

void Resources::Remove(std::string key) {
    workers_.Remove(key);
    compatibilities_.Remove(key);
}

void Resources::AddCompatibility(const std::string& name, const std::string& pairing, double value) {
    auto entry = std::make_shared<DblObject>();
    entry->SetValue(value);
    entry->SetKey(pairing);
    compatibilities_.Item(name)->Add(entry, pairing);
}

template <typename TableOf>
double Resources::StoredCompatibility(const Table& ofA, const qm::Worker& a, TableOf ofB, const qm::Worker& b) {
    if (int32_t position = ofA.PositionOf(b.Name())) return ofA.Item(position)->Value();
    const Table& tableB = ofB();
    if (int32_t position = tableB.PositionOf(a.Name())) return tableB.Item(position)->Value();
    return 1.0;
}

double Resources::BaseCompatibility(const qm::Worker& a, const qm::Worker& b) const {
    return StoredCompatibility(*compatibilities_.Item(a.Name()), a,
                               [&]() -> const Table& { return *compatibilities_.Item(b.Name()); }, b);
}

std::vector<double> Resources::PairBaseCompatibilities(const std::vector<const qm::Worker*>& members) const {
    // Tables are fetched as the pairs reach them, so a missing one fails where BaseCompatibility would.
    std::vector<const Table*> tables(members.size(), nullptr);
    auto tableOf = [&](size_t member) -> const Table& {
        if (!tables[member]) tables[member] = compatibilities_.Item(members[member]->Name()).get();
        return *tables[member];
    };
    std::vector<double> values;
    for (size_t i = 0; i + 1 < members.size(); ++i)
        for (size_t j = i + 1; j < members.size(); ++j)
            values.push_back(StoredCompatibility(tableOf(i), *members[i], [&]() -> const Table& { return tableOf(j); },
                                                 *members[j]));
    return values;
}

void Resources::LoadFromDatabase(ScenarioDatabase& database, const ResourcesContext& project) {
    std::set<std::string> deferred;
    const std::vector<ScenarioRow> workers = database.ReadTable("Workers", "Name");
    // The pool keys its workers and their tables by name; the second of two would fail to join.
    CheckKeysDiffer(workers, "Workers", {"Name"}, "each worker needs a name of their own.");
    const WorkerRowTables tables = ReadWorkerRowTables(database);
    for (const ScenarioRow& row : workers) {
        ScenarioFields fields(row, "Workers");
        // Only a DeferLoad of false loads now; true or empty holds the worker back. A held-back
        // worker's rows are read all the same, so that a bad value fails the load rather than
        // the week that adds the worker.
        std::shared_ptr<qm::Worker> worker = LoadResource(database, project, row);
        if (fields.IsFalse("DeferLoad"))
            Add(std::move(worker));
        else
            deferred.insert(FoldCase(fields.Text("Name")));
    }
    for (const ScenarioRow& row : tables.compatibilities) {
        ScenarioFields fields(row, "Compatibilities");
        const std::string name = fields.Text("Name");
        if (!compatibilities_.Contains(name)) {
            // A deferred worker joins later with an empty table of its own.
            if (deferred.count(FoldCase(name))) continue;
            fields.Refuse("Name", ErrorNumber::InvalidArgument,
                          "The worker '" + name + "' is not in the Workers table.");
        }
        // Above 1 the model caps a pair's compatibility; below 0 the team formula's square root
        // could fail.
        AddCompatibility(name, fields.Text("Pairing"), fields.NonNegativeDouble("Value"));
    }
    // A worker's own rows are found by the worker's name: one that names no worker would be
    // dropped without a word.
    for (const auto& [table, rows] : {std::pair{"TertiarySkills", &tables.tertiarySkills},
                                      std::pair{"TrainingBenefit", &tables.trainingBenefits}}) {
        for (const ScenarioRow& row : *rows) {
            ScenarioFields fields(row, table);
            const std::string name = fields.Text("Name");
            if (!compatibilities_.Contains(name) && !deferred.count(FoldCase(name)))
                fields.Refuse("Name", ErrorNumber::InvalidArgument,
                              "The worker '" + name + "' is not in the Workers table.");
        }
    }
}

void Resources::LoadDeferredResource(ScenarioDatabase& database, const ResourcesContext& project, const std::string& name) {
    auto rows = database.ReadWhere("Workers", "Name", Variant(name));
    if (!rows.empty()) Add(LoadResource(database, project, rows.front()));
}

std::shared_ptr<Worker> Resources::LoadResource(ScenarioDatabase& database, const ResourcesContext& project,
                                                const ScenarioRow& row) const {
    const std::string name = ScenarioFields(row, "Workers").Text("Name");
    try {
        return BuildWorker(database, project, row, name);
    } catch (const RuntimeError& error) {
        // Say which worker's rows are bad, not only which field.
        throw RuntimeError(error.Number(), "Worker '" + name + "': " + error.Description(), error.Source());
    }
}

std::shared_ptr<Worker> Resources::BuildWorker(ScenarioDatabase& database, const ResourcesContext& project,
                                               const ScenarioRow& row, const std::string& name) const {
    ScenarioFields fields(row, "Workers");
    auto worker = std::make_shared<qm::Worker>();
    worker->SetName(name);
    worker->SetTitle(fields.Text("Title"));
    // The worker's availability lies from 0 to 1 (full time); response is never negative (a
    // negative response would make the learning curve grow without bound); the attributes rules
    // may set later take the ranges the rules keep to.
    worker->SetAvailability(fields.Fraction("Availability"));
    worker->SetResponse(fields.NonNegativeDouble("Response"));
    worker->SetWeeklyCost(fields.NonNegativeInt16("Cost"));
    worker->SetMorale(fields.Within("Morale", qm::Worker::kMoraleRange));
    worker->SetEnergy(fields.Within("Energy", qm::Worker::kEnergyRange));
    worker->SetMutualTrust(fields.Within("MutualTrust", qm::Worker::kTrustRange));
    worker->SetAttendanceProbability(fields.Within("AttendanceProb", qm::Worker::kProbabilityRange));
    worker->SetMtgAttendanceProbability(fields.Within("MtgAttendanceProb", qm::Worker::kProbabilityRange));
    worker->SetOvertimeTolerance(fields.Within("OvertimeTolerance", qm::Worker::kToleranceRange));
    worker->SetProjectKnowledge(fields.Within("ProjectKnowledge", qm::Worker::kKnowledgeRange));

    if (!fields.IsNull("InitialStaff") && fields.Bool("InitialStaff")) {
        worker->SetStatus(qm::Worker::OnProject);
        // A scenario without a first task leaves the slot free instead of naming no task.
        if (project.Network().PositionOf(kFirstTaskId) != 0) worker->SetTaskAssignment(1, kFirstTaskId);
    }

    worker->SetCARE(CARE::FromRow(fields));

    if (!project.Skills())
        Raise(ErrorNumber::ObjectNotSet, "Resources", "The skill catalogue must be loaded before the workers.");
    auto skill = std::make_shared<Skill>();
    skill->SetSkillId(project.Skills()->SkillIdOf(fields, "SkillId"));
    skill->SetDefaults(*project.Skills());
    worker->SetSkill(skill);

    // The worker's name is bound, never joined into the query: names may hold apostrophes.
    for (const ScenarioRow& tertiary : database.ReadWhere("TertiarySkills", "Name", Variant(name))) {
        ScenarioFields tertiaryFields(tertiary, "TertiarySkills");
        skill->SkillCompatibility(project.Skills()->SkillIdOf(tertiaryFields, "SkillId"), skill->SkillId(),
                                  tertiaryFields.Single("Value"));
    }
    for (const ScenarioRow& benefit : database.ReadWhere("TrainingBenefit", "Name", Variant(name))) {
        ScenarioFields benefitFields(benefit, "TrainingBenefit");
        worker->SetTrainingBenefit(benefitFields.Int16("ClassId"), benefitFields.Double("Value"));
    }
    return worker;
}

void Resources::WriteProperties(Archive& archive) const {
    archive.WriteProperty(workers_.Count());
    for (int32_t i = 1; i <= workers_.Count(); ++i) {
        archive.WriteObject(*workers_.Item(i));
        const Table& table = *compatibilities_.Item(workers_.KeyAt(i));
        archive.WriteProperty(table.Count());
        for (const auto& entry : table) archive.WriteObject(*entry);
    }
}

void Resources::ReadProperties(Archive& archive, float /*version*/) {
    int32_t count = 0;
    archive.ReadProperty(count);
    for (int32_t i = 0; i < count; ++i) {
        auto worker = std::make_shared<qm::Worker>();
        archive.ReadObject(*worker);
        Add(worker);
        int32_t entries = 0;
        archive.ReadProperty(entries);
        for (int32_t e = 0; e < entries; ++e) {
            DblObject holder;
            archive.ReadObject(holder);
            AddCompatibility(worker->Name(), holder.Key(), holder.Value());
        }
    }
}

}  // namespace qm
