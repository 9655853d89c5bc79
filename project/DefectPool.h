#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Persistent.h"

namespace qm {

// One named count of defects with its release criterion and its weekly record.
class DefectPool : public Persistent {
public:
    using WeeklyValues = Collection<std::shared_ptr<DblObject>>;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    double Defects() const { return defects_; }
    // A count below 0 is stored as 0; fractions stay.
    void SetDefects(double defects) { defects_ = defects < 0.0 ? 0.0 : defects; }
    int16_t ReleaseCriteria() const { return releaseCriteria_; }
    void SetReleaseCriteria(int16_t releaseCriteria) { releaseCriteria_ = releaseCriteria; }

    // Appends the current count to the weekly record.
    void RecordDefects();
    const WeeklyValues& WeeklyDefects() const { return weeklyDefects_; }

    std::string ClassName() const override { return "DefectPool"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::string name_;
    double defects_ = 0.0;
    int16_t releaseCriteria_ = 0;
    WeeklyValues weeklyDefects_;
};

}  // namespace qm
