#pragma once

#include <cstddef>
#include <string>

namespace qm {

// A rule's text as its error boxes quote it, in single quotes: whole when it is short, otherwise
// its beginning and the part around `place` (a character position from 1; 0 when the fault has
// no place), each cut short and on one line, so that the box stays within the screen whatever the
// text holds.
std::string QuoteRule(const std::string& source, size_t place);

}  // namespace qm
