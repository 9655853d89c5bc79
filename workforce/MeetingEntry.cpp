/*
 * Turns an entry's duration code into hours and copies, writes and reads its three codes, noting
 * each change in MeetingRecordEdits so derived results are gathered again.
 */
#include "workforce/MeetingEntry.h"

#include "runtime/Archive.h"

namespace qm {

double MeetingEntry::DurationDbl() const {
    // An unmatched grid text leaves code -1, which lands here and counts as no time.
    if (duration_ < 0 || static_cast<size_t>(duration_) >= tables_->hours.size()) return 0.0;
    return tables_->hours[static_cast<size_t>(duration_)];
}

void MeetingEntry::CopyCodes(const MeetingEntry& source) {
    topic_ = source.topic_;
    duration_ = source.duration_;
    feedback_ = source.feedback_;
    MeetingRecordEdits::Note();
}

void MeetingEntry::WriteCodes(Archive& archive) const {
    archive.WriteProperty(topic_);
    archive.WriteProperty(duration_);
    archive.WriteProperty(feedback_);
}

void MeetingEntry::ReadCodes(Archive& archive) {
    archive.ReadProperty(topic_);
    archive.ReadProperty(duration_);
    archive.ReadProperty(feedback_);
    // A loaded record replaces the codes, so it counts as an edit; writing changes nothing and is
    // not counted.
    MeetingRecordEdits::Note();
}

}  // namespace qm
