#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// One contact with a stakeholder group (1 customer, 2 sponsor, 3 users, 4 subcontractors,
// 5 executive management) of one kind (1 meeting, 2 status report, 3 visit, 4 education,
// 5 survey), planned for a weekday of its week. No setter checks its value; codes outside
// their tables give no cost and empty texts.
class StakeholderInteraction final : public Persistent {
public:
    enum Kind : int32_t { Meeting = 1, StatusReport = 2, Visit = 3, Education = 4, Survey = 5 };

    bool Occurred() const { return occurred_; }
    void SetOccurred(bool value) { occurred_ = value; }
    int32_t Stakeholder() const { return stakeholder_; }
    void SetStakeholder(int32_t value) { stakeholder_ = value; }
    int32_t Interaction() const { return interaction_; }
    void SetInteraction(int32_t value) { interaction_ = value; }
    int32_t WeekDay() const { return weekDay_; }
    void SetWeekDay(int32_t value) { weekDay_ = value; }
    // The worker who makes a visit or conducts a survey.
    const std::string& ResourceName() const { return resourceName_; }
    void SetResourceName(const std::string& value) { resourceName_ = value; }
    // The course of an education contact, 0 to 3.
    int16_t CourseNum() const { return courseNum_; }
    void SetCourseNum(int16_t value) { courseNum_ = value; }

    // Dollars, by kind.
    int16_t Budget() const;
    // The status sentence reporting the contact.
    std::string Narrative() const;

    std::string ClassName() const override { return "StakeholderInteraction"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::string StakeholderDescriptor() const;
    std::string TrainingDescriptor() const;

    int32_t stakeholder_ = 0;
    int32_t interaction_ = 0;
    int32_t weekDay_ = 1;
    std::string resourceName_;
    int16_t courseNum_ = 0;
    bool occurred_ = false;
};

}  // namespace qm
