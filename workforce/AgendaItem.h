#pragma once

#include "workforce/MeetingEntry.h"

namespace qm {

// One item of a team meeting's agenda. Topics count from 1 ("Requirements" to "Teamwork"),
// durations from 0 (".5 hours" to "3 hours"), feedback from 0 ("None" to "Warn"); a new item
// reads as "Unknown topic", ".5 hours", "None".
class AgendaItem final : public MeetingEntry {
public:
    AgendaItem();

    void Copy(const AgendaItem& source) { CopyCodes(source); }

    std::string ClassName() const override { return "AgendaItem"; }
    void WriteProperties(Archive& archive) const override { WriteCodes(archive); }
    void ReadProperties(Archive& archive, float) override { ReadCodes(archive); }

private:
    static const Tables& CodeTables();
};

}  // namespace qm
