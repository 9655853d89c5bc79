/*
 * Supplies agenda items with code tables built once and shared by every item. Topics count from 1,
 * while durations and feedback count from 0. A list parallel to the duration names gives each
 * duration's hours.
 */
#include "workforce/AgendaItem.h"

namespace qm {

AgendaItem::AgendaItem() : MeetingEntry(CodeTables()) {}

const MeetingEntry::Tables& AgendaItem::CodeTables() {
    static const Tables tables{
        CodeTable(1,
                  {"Requirements", "Process/Quality", "Schedule", "Cost", "Status/Productivity", "Issues/Risks",
                   "Team Needs", "Teamwork"},
                  "Unknown topic"),
        CodeTable(0, {".5 hours", "1 hour", "1.5 hours", "2 hours", "2.5 hours", "3 hours"}, "Unknown duration"),
        {0.5, 1.0, 1.5, 2.0, 2.5, 3.0},
        CodeTable(0, {"None", "Praise", "Coach", "Counsel", "Warn"}, "Unknown feedback"),
    };
    return tables;
}

}  // namespace qm
