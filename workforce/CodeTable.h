#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace qm {

// A fixed list of codes, numbered from a first code, with the texts the learner picks them by.
// Meeting and conference records translate their grid texts with it.
class CodeTable {
public:
    CodeTable(int32_t firstCode, std::vector<std::string> texts, std::string unknownText);

    // The code a setter stores: a text is matched exactly (case and blanks count) and gives -1
    // when nothing matches; any other value is converted to a 32-bit integer, unchecked.
    int32_t CodeOf(const Variant& value) const;
    // The code's text, or the table's unknown text for a code it does not hold.
    const std::string& TextOf(int32_t code) const;
    // Every text in code order, as the planning lists offer them.
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    int32_t firstCode_;
    std::vector<std::string> texts_;
    std::string unknownText_;
};

}  // namespace qm
