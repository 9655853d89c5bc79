/*
 * Fills, adjusts and stores a skill's compatibility matrix and derives from it how effective a
 * worker is at work requiring a given skill. SetDefaults sizes the matrix to the catalogue, so it
 * has to run before any cell is set or read: SkillMatrix raises on every index of a matrix never
 * allocated.
 */
#include "project/Skill.h"

#include "project/Skills.h"
#include "runtime/Archive.h"
#include "runtime/Numeric.h"

namespace qm {

void Skill::SetDefaults(const Skills& catalogue) {
    // The side is taken as int16_t, the width of the skill ids that index the matrix.
    int16_t side = CheckedInt16(catalogue.Count());
    matrix_.Allocate(side);
    for (int32_t required = 1; required <= side; ++required)
        for (int32_t attained = 1; attained <= side; ++attained)
            matrix_.Set(required, attained, catalogue.DefaultSkillCompatibility(static_cast<int16_t>(required), static_cast<int16_t>(attained)));
}

void Skill::SkillCompatibility(int16_t required, int16_t attained, float value) {
    matrix_.Set(required, attained, value);
}

double Skill::BaseEffectiveness(int16_t required) const {
    // The row is the required skill and the column this skill's own id: how well its holder does
    // that work.
    double base = matrix_.At(required, skillId_);
    // A cell of 0 or below becomes 0.1, so the base handed to the training is always positive.
    return base <= 0.0 ? 0.1 : base;
}

float Skill::Effectiveness(const SkillTraining& training, int16_t required) const {
    return static_cast<float>(training(required, BaseEffectiveness(required)));
}

void Skill::WriteProperties(Archive& archive) const {
    archive.WriteProperty(skillId_);
    archive.WriteProperty(name_);
    archive.WriteProperty(description_);
    archive.WriteProperty(defaultCost_);
    // Written as the raw array; Read checks its shape when it comes back.
    archive.WriteProperty(matrix_.Array());
}

void Skill::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(skillId_);
    archive.ReadProperty(name_);
    archive.ReadProperty(description_);
    archive.ReadProperty(defaultCost_);
    matrix_.Read(archive);
}

}  // namespace qm
