#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// One risk or opportunity of the contingency plan: its probability in percent, its cost
// impact in dollars and, when it lies on the critical path, its schedule impact in weeks.
class Risk : public Persistent {
public:
    const std::string& EventId() const { return eventId_; }
    void SetEventId(std::string eventId) { eventId_ = std::move(eventId); }
    int16_t Probability() const { return probability_; }
    void SetProbability(int16_t percent) { probability_ = percent; }
    double CostImpact() const { return costImpact_; }
    void SetCostImpact(double dollars) { costImpact_ = dollars; }
    double ScheduleImpact() const { return scheduleImpact_; }
    void SetScheduleImpact(double weeks) { scheduleImpact_ = weeks; }
    const std::string& Action() const { return action_; }
    void SetAction(std::string action) { action_ = std::move(action); }
    bool OnCriticalPath() const { return onCriticalPath_; }
    // Off the critical path a risk has no schedule impact, so clearing the flag clears it.
    void SetOnCriticalPath(bool onCriticalPath);

    // Probability / 100 × the impact, to two decimals (halves to even); the schedule's is 0
    // off the critical path.
    double NetCostImpact() const;
    double NetScheduleImpact() const;

    std::string ClassName() const override { return "Risk"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::string eventId_;
    int16_t probability_ = 0;
    double costImpact_ = 0.0;
    bool onCriticalPath_ = false;
    double scheduleImpact_ = 0.0;
    std::string action_;
};

}  // namespace qm
