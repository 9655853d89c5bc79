#pragma once

#include <string>
#include <vector>

#include "runtime/Persistent.h"
#include "workforce/AgendaItem.h"
#include "workforce/MeetingRecordList.h"

namespace qm {

// The team meeting of one weekday: its agenda in order and whether it recurs in later weeks.
// Every change to it is counted in MeetingRecordEdits.
class TeamMeeting final : public Persistent, public MeetingRecordList<AgendaItem> {
public:
    bool Recurring() const { return recurring_; }
    void SetRecurring(bool value) {
        recurring_ = value;
        MeetingRecordEdits::Note();
    }

    // Hours of the whole agenda.
    double Duration() const;
    // The meeting's part of a schedule cell: per item two blanks, its topic and a line break,
    // then one more line break per hour of the item, the hours rounded half to even.
    std::string AsText() const;
    // The same, one text to each item.
    std::vector<std::string> Entries() const;

    // Empties the agenda and clears Recurring.
    void Reset();
    // Becomes a copy of the source with items of its own.
    void Copy(const TeamMeeting& source);

    std::string ClassName() const override { return "TeamMeeting"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    bool recurring_ = false;
};

}  // namespace qm
