/*
 * Supplies a conference's code tables and copies, writes and reads its codes and the worker's
 * name; the rating takes part in none of these.
 */
#include "workforce/WorkerConference.h"

#include "runtime/Archive.h"

namespace qm {

WorkerConference::WorkerConference() : MeetingEntry(CodeTables()) {}

const MeetingEntry::Tables& WorkerConference::CodeTables() {
    // Built once, on the first call, and handed to every conference.
    static const Tables tables{
        CodeTable(0, {"Productivity", "Quality", "Attendance", "Teamwork"}, "Unknown topic"),
        CodeTable(0, {"1 hour", "2 hours", "3 hours"}, "Unknown duration"),
        {1.0, 2.0, 3.0},
        CodeTable(0, {"Praise", "Coach", "Counsel", "Warn"}, "Unknown feedback"),
    };
    return tables;
}

void WorkerConference::Copy(const WorkerConference& source) {
    CopyCodes(source);
    resourceName_ = source.resourceName_;
}

void WorkerConference::WriteProperties(Archive& archive) const {
    WriteCodes(archive);
    archive.WriteProperty(resourceName_);
}

// Mirrors the write order: codes first, then the worker's name.
void WorkerConference::ReadProperties(Archive& archive, float) {
    ReadCodes(archive);
    archive.ReadProperty(resourceName_);
}

}  // namespace qm
