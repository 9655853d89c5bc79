#pragma once

#include <cstdint>

#include "planning/EducationPlanLineItem.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

class Training;

// The learner's planned training, line by line.
class EducationPlan : public Persistent, public ObjectList<EducationPlanLineItem> {
public:
    // The sum of each line's course cost in the catalogue; a team line counts its course once.
    int32_t Cost(const Training& catalogue) const;

    std::string ClassName() const override { return "EducationPlan"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
