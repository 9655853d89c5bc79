#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// The one delay a task can carry: from StartDay, for Duration days, for Reason. A new record
// starts on day -1 with length 0, so it delays nothing from day 0 on.
class TaskDelay : public Persistent {
public:
    int16_t StartDay() const { return startDay_; }
    void SetStartDay(int16_t day) { startDay_ = day; }
    int16_t Duration() const { return duration_; }
    void SetDuration(int16_t days) { duration_ = days; }
    const std::string& Reason() const { return reason_; }
    void SetReason(std::string reason) { reason_ = std::move(reason); }

    // True once `day` lies after StartDay + Duration (16-bit sum; raises overflow past 32767).
    bool IsComplete(int16_t day) const;

    std::string ClassName() const override { return "TaskDelay"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int16_t startDay_ = -1;
    int16_t duration_ = 0;
    std::string reason_;
};

}  // namespace qm
