#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "project/SkillMatrix.h"
#include "runtime/Persistent.h"

namespace qm {

class Skills;

// How a worker's training raises a base effectiveness at work requiring a skill: the worker's
// side of a skill's effectiveness, given by the workforce's skill-effectiveness model.
using SkillTraining = std::function<double(int16_t required, double base)>;

// One skill. A catalogue entry carries the skill's name, description and default cost; a
// worker's own Skill carries the worker's primary skill id and a private copy of the
// compatibility matrix, adjusted for that worker.
class Skill : public Persistent {
public:
    int16_t SkillId() const { return skillId_; }
    void SetSkillId(int16_t id) { skillId_ = id; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Description() const { return description_; }
    void SetDescription(std::string description) { description_ = std::move(description); }
    int16_t DefaultCost() const { return defaultCost_; }
    void SetDefaultCost(int16_t cost) { defaultCost_ = cost; }

    // Copies the catalogue's default matrix for every skill of the catalogue into this skill's
    // own matrix, discarding what it held.
    void SetDefaults(const Skills& catalogue);
    // Sets how effective this worker is at work requiring `required` when holding `attained`.
    void SkillCompatibility(int16_t required, int16_t attained, float value);
    // The starting point of this worker's effectiveness at work requiring `required`: the
    // matrix cell for the worker's own skill, or 0.1 when that is 0 or below. The worker's
    // training then scales it (the workforce's skill-effectiveness model).
    double BaseEffectiveness(int16_t required) const;
    // How effective the worker whose own skill this is is at work requiring `required`: the base
    // effectiveness scaled by the worker's `training`.
    float Effectiveness(const SkillTraining& training, int16_t required) const;
    const SkillMatrix& Compatibilities() const { return matrix_; }

    std::string ClassName() const override { return "Skill"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int16_t skillId_ = 0;
    std::string name_;
    std::string description_;
    int16_t defaultCost_ = 0;
    SkillMatrix matrix_;
};

}  // namespace qm
