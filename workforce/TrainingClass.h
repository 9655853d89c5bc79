#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// One course of the training catalogue. It runs every week on the same days: from StartDay
// (0 Monday .. 4 Friday) for Length days.
class TrainingClass : public Persistent {
public:
    int16_t Skill() const { return skill_; }
    void SetSkill(int16_t skill) { skill_ = skill; }
    int16_t AltSkill() const { return altSkill_; }
    void SetAltSkill(int16_t skill) { altSkill_ = skill; }
    bool ProjectProcessFocused() const { return projectProcessFocused_; }
    void SetProjectProcessFocused(bool focused) { projectProcessFocused_ = focused; }
    bool SoftSkillFocused() const { return softSkillFocused_; }
    void SetSoftSkillFocused(bool focused) { softSkillFocused_ = focused; }
    bool RequiresTeam() const { return requiresTeam_; }
    void SetRequiresTeam(bool requiresTeam) { requiresTeam_ = requiresTeam; }
    int16_t Cost() const { return cost_; }
    void SetCost(int16_t cost) { cost_ = cost; }
    int32_t Id() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int16_t Length() const { return length_; }
    void SetLength(int16_t length) { length_ = length; }
    int16_t StartDay() const { return startDay_; }
    void SetStartDay(int16_t day) { startDay_ = day; }

    // Whether the course runs on `day` (0 Monday); a course of no length runs on no day.
    // The last day is reckoned in 16 bits and raises overflow beyond them.
    bool OccursOnDay(int16_t day) const;
    // Whether any day of this course is a day of `other`.
    bool ConflictsWith(const TrainingClass& other) const;

    std::string ClassName() const override { return "TrainingClass"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int16_t LastDay() const;

    int32_t id_ = 0;
    std::string name_;
    int16_t length_ = 0;
    int16_t startDay_ = 0;
    int16_t cost_ = 0;
    bool requiresTeam_ = false;
    bool softSkillFocused_ = false;
    bool projectProcessFocused_ = false;
    int16_t skill_ = 0;
    int16_t altSkill_ = 0;
};

// How a course appears in lists and grids: its name, three blanks and its days in parentheses,
// "Name   (T, W)" for a two-day course from Tuesday. Day numbers outside Monday to Friday add no
// letters; a course of no days has no closing parenthesis.
std::string CourseText(const TrainingClass& course);

}  // namespace qm
