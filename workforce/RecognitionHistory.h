#pragma once

#include <cstdint>
#include <string>

#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"
#include "workforce/WeeklyRecognition.h"

namespace qm {

// Every simulated week's recognition, one WeeklyRecognition per week from week 1; the last
// entry is the current week.
//
// The look-ups examine the window from week Count - weeks up to the current week, and only when
// that window lies wholly inside the history: with Count - weeks at 0 or below they answer false
// without looking at any week. Kind 0 asks for any kind.
class RecognitionHistory final : public Persistent, public ObjectList<WeeklyRecognition> {
public:
    // A team reward whose kind is not 0 matches; a week without a team reward never does.
    bool TeamRecognized(int32_t kind, int16_t weeks) const;
    // The worker's name is compared exactly; an individual reward stored with kind 0 matches a
    // query for any kind.
    bool IndividualRecognized(const std::string& workerName, int32_t kind, int16_t weeks) const;

    std::string ClassName() const override { return "RecognitionHistory"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }

private:
    // First week of the window, or 0 when the window reaches before week 1.
    int32_t WindowStart(int16_t weeks) const;
};

}  // namespace qm
