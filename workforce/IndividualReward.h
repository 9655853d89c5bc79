#pragma once

#include <cstdint>
#include <string>

#include "runtime/Persistent.h"

namespace qm {

// A reward for one worker, named by the worker's name (kept after the worker leaves). Kinds 1
// to 7 fix the status sentence, the cost and the benefit; any other kind means no reward.
class IndividualReward final : public Persistent {
public:
    int32_t Kind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    const std::string& WorkerName() const { return workerName_; }
    void SetWorkerName(const std::string& name) { workerName_ = name; }

    // The worker's name and the kind's sentence; empty for a kind that is no reward.
    std::string Description() const;
    int16_t BudgetCost() const;
    double Benefit() const;

    std::string ClassName() const override { return "IndividualReward"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int32_t kind_ = 0;
    std::string workerName_;
};

}  // namespace qm
