#pragma once

#include <string>
#include <string_view>

namespace qm {

// Text compared without regard to case, as every look-up of keys and names does:
// ASCII letters fold; other characters compare as they are.
std::string FoldCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// -1, 0 or 1, ordering as text comparison without regard to case.
int CompareNoCase(std::string_view a, std::string_view b);
std::string ToUpper(std::string_view text);

}  // namespace qm
