#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class ResourcePlan;

// A plan has a row for each worker or skill it staffs: the planning grid holds 30, and a
// scenario's plan, which the grid shows whole, may bring a few hundred. A plan file of more rows
// than this is no plan of the program's, and a scenario's plan may have no more.
constexpr size_t kMostPlanRows = 1000;
// A plan line is a skill id, a worker's name and a cell for each week of a word or a few task
// ids: a few hundred bytes. A plan of the most rows fits with room to spare; a larger file is
// refused unread, and a scenario's plan must fit in one.
constexpr std::uintmax_t kLargestPlanFile = 1024 * 1024;
// A plan file has a column for each week up to the plan's last, and at least these.
constexpr int16_t kPlanFileWeeks = 32;

// The lines of the plan's file, as UTF-8 without their line ends: the header, then one line
// per row. A task text's tabs are written as blanks, which separate its ids alike.
std::vector<std::string> PlanFileLines(const ResourcePlan& plan);

}  // namespace qm
