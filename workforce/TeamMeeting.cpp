#include "workforce/TeamMeeting.h"

#include "runtime/Numeric.h"

namespace qm {

double TeamMeeting::Duration() const {
    double hours = 0.0;
    for (const auto& item : *this) hours += item->DurationDbl();
    return hours;
}

std::string TeamMeeting::AsText() const {
    std::string text;
    for (const auto& item : *this) {
        text += "  " + item->TopicStr() + "\r\n";
        for (double k = RoundHalfEven(item->DurationDbl()); k >= 1; --k) text += "\r\n";
    }
    return text;
}

void TeamMeeting::Reset() {
    Clear();
    SetRecurring(false);
}

void TeamMeeting::Copy(const TeamMeeting& source) {
    CopyMembers(source);
    SetRecurring(source.recurring_);
}

void TeamMeeting::WriteProperties(Archive& archive) const {
    WriteMembers(archive);
    archive.WriteProperty(recurring_);
}

void TeamMeeting::ReadProperties(Archive& archive, float) {
    ReadMembers(archive);
    archive.ReadProperty(recurring_);
    MeetingRecordEdits::Note();  // the recurrence read
}

}  // namespace qm
