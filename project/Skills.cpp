/*
 * Builds the scenario's skill catalogue and its default skill-compatibility matrix from the Skills
 * and SkillCompatibilities tables, checks skill ids that other rows name, and saves and restores
 * both. LoadFromDatabase appends the skills first, so each pair row can be checked against Count()
 * before its cell is filled. The archive methods write the members and then the matrix, and read
 * them back in that same order.
 */
#include "project/Skills.h"

#include <algorithm>
#include <string>

#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "runtime/Archive.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

// Only ids 1 to Count() are accepted. With four skills, 0 and 5 are refused through the field, and
// the message names that range.
int16_t Skills::SkillIdOf(const ScenarioFields& fields, const std::string& field) const {
    const int16_t id = fields.Int16(field);
    if (!HasSkill(id))
        fields.Refuse(field, ErrorNumber::InvalidArgument,
                      "The skill id " + std::to_string(id) + " is not in table Skills, whose skills run from 1 to " +
                          std::to_string(Count()) + ".");
    return id;
}

void Skills::LoadFromDatabase(ScenarioDatabase& database) {
    const std::vector<ScenarioRow> rows = database.ReadTable("Skills");
    CheckKeysDiffer(rows, "Skills", {{"SkillId", KeyRead::Int16}}, "each skill needs an id of its own.");
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, "Skills");
        auto skill = std::make_shared<Skill>();
        skill->SetSkillId(fields.Int16("SkillId"));
        skill->SetName(fields.Text("Name"));
        skill->SetDescription(fields.TextOrEmpty("Description"));
        skill->SetDefaultCost(fields.NonNegativeInt16("DefaultCost"));
        Add(std::move(skill));
    }

    // Every skill gets a row and a column even when the table lists fewer pairs than there
    // are skills; a table with more rows than skills keeps its larger side.
    std::vector<ScenarioRow> pairs = database.ReadTable("SkillCompatibilities");
    // The matrix side is the larger of the pair-row count and the skill count. 3 skills and 5 rows
    // give a side of 5; 10 skills and 2 rows give 10.
    int16_t side = CheckedInt16(std::max<int64_t>(static_cast<int64_t>(pairs.size()), Count()));
    defaults_.Allocate(side);
    for (int32_t i = 1; i <= side; ++i) defaults_.Set(i, i, 1.0f);
    // A second row for a pair would silently replace the first.
    CheckKeysDiffer(pairs, "SkillCompatibilities", {{"RequiredSkillId", KeyRead::Int16}, {"AttainedSkillId", KeyRead::Int16}},
                    "each pair of skills has one compatibility.");
    for (const ScenarioRow& row : pairs) {
        ScenarioFields fields(row, "SkillCompatibilities");
        // Both ids must name loaded skills. So rows and columns past Count() only ever hold their
        // diagonal 1.0.
        const int32_t required = SkillIdOf(fields, "RequiredSkillId");
        const int32_t attained = SkillIdOf(fields, "AttainedSkillId");
        defaults_.Set(required, attained, fields.Single("Compatibility"));
    }
}

void Skills::WriteProperties(Archive& archive) const {
    WriteMembers(archive);
    archive.WriteProperty(defaults_.Array());
}

void Skills::ReadProperties(Archive& archive, float) {
    ReadMembers(archive);
    defaults_.Read(archive);
}

}  // namespace qm
