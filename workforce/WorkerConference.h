#pragma once

#include <cstdint>
#include <string>

#include "workforce/MeetingEntry.h"

namespace qm {

// One individual conference with one worker. Topics count from 0 ("Productivity" to "Teamwork"),
// durations from 0 ("1 hour" to "3 hours"), feedback from 0 ("Praise" to "Warn"). Appropriate is
// the worker model's rating once the conference is held; the session file does not keep it.
class WorkerConference final : public MeetingEntry {
public:
    WorkerConference();

    int32_t Appropriate() const { return appropriate_; }
    void SetAppropriate(int32_t value) {
        appropriate_ = value;
        MeetingRecordEdits::Note();
    }
    const std::string& ResourceName() const { return resourceName_; }
    void SetResourceName(const std::string& name) {
        resourceName_ = name;
        MeetingRecordEdits::Note();
    }

    // Takes the codes and the worker's name; the rating stays this conference's own.
    void Copy(const WorkerConference& source);

    std::string ClassName() const override { return "WorkerConference"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    static const Tables& CodeTables();

    std::string resourceName_;
    int32_t appropriate_ = 0;
};

}  // namespace qm
