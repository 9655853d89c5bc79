#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "project/Skill.h"
#include "project/SkillMatrix.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

class ScenarioDatabase;
class ScenarioFields;

// The scenario's skill catalogue. A skill's id is its position in the catalogue (there are no
// keys), and the default compatibility matrix gives every pair of skills its starting value.
// Item(id) is the skill with that id.
class Skills : public Persistent, public ObjectList<Skill> {
public:
    // True when a skill has this id (ids run from 1 to Count()).
    bool HasSkill(int32_t id) const { return id >= 1 && id <= Count(); }

    // The field's skill id, refused naming the row and field unless a skill has it.
    int16_t SkillIdOf(const ScenarioFields& fields, const std::string& field) const;

    float DefaultSkillCompatibility(int16_t required, int16_t attained) const {
        return defaults_.At(required, attained);
    }

    // Appends the rows of Skills in table order, then builds the default matrix from
    // SkillCompatibilities: 1.0 on the diagonal, 0.0 elsewhere, then each row's cell.
    void LoadFromDatabase(ScenarioDatabase& database);

    std::string ClassName() const override { return "Skills"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    SkillMatrix defaults_;
};

}  // namespace qm
