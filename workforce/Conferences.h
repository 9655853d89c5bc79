#pragma once

#include <string>
#include <vector>

#include "runtime/Persistent.h"
#include "workforce/MeetingRecordList.h"
#include "workforce/WorkerConference.h"

namespace qm {

// The individual conferences of one weekday, of any number of workers, in the order planned.
// Every change to them is counted in MeetingRecordEdits.
class Conferences final : public Persistent, public MeetingRecordList<WorkerConference> {
public:
    // Hours of all the day's conferences, whoever they are with.
    double Duration() const;
    // The conferences' part of a schedule cell: per conference the worker's name, then topic and
    // feedback, then two lines per hour beyond the first.
    std::string AsText() const;
    // The same, one text to each conference.
    std::vector<std::string> Entries() const;

    // Drops every conference whose worker name equals the name exactly; the rest keep their order.
    // The name is taken by value, so it may be a dropped conference's own.
    void RemoveForWorker(std::string name);
    void Reset() { Clear(); }
    // Becomes a copy of the source with conferences of its own, each unrated.
    void Copy(const Conferences& source) { CopyMembers(source); }

    std::string ClassName() const override { return "Conferences"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
