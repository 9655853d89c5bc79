#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "interaction/Refusal.h"
#include "interaction/TrainingChoice.h"

namespace qm {

class Conferences;
class Training;
class WeeklyStkhldrInteractions;

// Whether one of the day's conferences is with the worker (names compared exactly).
bool ConfersWith(const Conferences& conferences, const std::string& worker);

// The checks of one weekday's conferences (1 Monday to 5 Friday), in this order: the day's
// hours against the limit, the stakeholder visits stored for the week, the individual and then
// the team training chosen in the team interaction window but not yet stored. The first
// problem found is refused under the program's name.
std::optional<Refusal> CheckConferences(const Conferences& conferences, int16_t day, double limit,
                                        const WeeklyStkhldrInteractions& stakeholders, const TrainingChoice& training,
                                        const Training& catalogue);

}  // namespace qm
