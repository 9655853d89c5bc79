#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// One planned course: the course's class number in the training catalogue, the week, and the
// worker's name or "Team" for a team course.
class EducationPlanLineItem : public Persistent {
public:
    const std::string& ResourceName() const { return resourceName_; }
    void SetResourceName(std::string name) { resourceName_ = std::move(name); }
    int16_t WeekNum() const { return weekNum_; }
    void SetWeekNum(int16_t week) { weekNum_ = week; }
    int16_t CourseNum() const { return courseNum_; }
    void SetCourseNum(int16_t course) { courseNum_ = course; }

    std::string ClassName() const override { return "EducationPlanLineItem"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::string resourceName_;
    int16_t weekNum_ = 0;
    int16_t courseNum_ = 0;
};

}  // namespace qm
