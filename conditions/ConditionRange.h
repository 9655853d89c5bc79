#pragma once

#include <memory>
#include <string>

#include "runtime/AppSettings.h"

namespace qm {

// Reads a list of condition ids such as "2, 5, 20-25": blanks and commas end an item, a hyphen
// makes the item a range (further hyphens change nothing), any other character is wrong. Empty
// items are ignored. Returns one holder per id (key: the id after one blank), ranges ascending
// and repeats kept; none when the text is wrong, a range runs downwards, an id exceeds 32766, or
// the list comes to more than 32767 ids (as many as there are from 0 to 32766).
std::shared_ptr<AppSettings::ConditionIds> GetConditionRange(const std::string& text);

}  // namespace qm
