#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// One week's planned contact with a stakeholder group: 0 none, 1 meeting, 2 status report,
// 3 visit, 4 training, 5 survey.
class StakeholderPlanAction : public Persistent {
public:
    int32_t Action() const { return action_; }
    void SetAction(int32_t action) { action_ = action; }
    int16_t WeekNum() const { return weekNum_; }
    void SetWeekNum(int16_t week) { weekNum_ = week; }

    // The price of the contact in dollars, as the interaction of that kind costs; 0 for none.
    int16_t Cost() const;
    // The grid text: "Meeting", "Report", "Visit", "Train", "Survey", or empty.
    std::string AsText() const;

    std::string ClassName() const override { return "StakeholderPlanAction"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int32_t action_ = 0;
    int16_t weekNum_ = 0;
};

}  // namespace qm
