/*
 * Derives a meeting's length and schedule text from its agenda items, and handles reset, copy and
 * persistence. Changes are noted through MeetingRecordEdits.
 */
#include "workforce/TeamMeeting.h"

#include "runtime/Numeric.h"

namespace qm {

double TeamMeeting::Duration() const {
    double hours = 0.0;
    for (const auto& item : *this) hours += item->DurationDbl();
    return hours;
}

std::vector<std::string> TeamMeeting::Entries() const {
    std::vector<std::string> entries;
    for (const auto& item : *this) {
        std::string text = "  " + item->TopicStr() + "\r\n";
        // An item of 2.5 hours rounds to 2 and adds two extra line breaks; an item under half an
        // hour adds none.
        for (double k = RoundHalfEven(item->DurationDbl()); k >= 1; --k) text += "\r\n";
        entries.push_back(std::move(text));
    }
    return entries;
}

std::string TeamMeeting::AsText() const {
    std::string text;
    for (const std::string& entry : Entries()) text += entry;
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
    // Noted here because recurring_ is read directly rather than set through SetRecurring.
    MeetingRecordEdits::Note();  // the recurrence read
}

}  // namespace qm
