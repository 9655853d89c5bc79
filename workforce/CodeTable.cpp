/*
 * Translates between stored codes and their texts: code firstCode_ + i stands for texts_[i], so
 * CodeOf searches the list and TextOf indexes it.
 */
#include "workforce/CodeTable.h"

namespace qm {

CodeTable::CodeTable(int32_t firstCode, std::vector<std::string> texts, std::string unknownText)
    : firstCode_(firstCode), texts_(std::move(texts)), unknownText_(std::move(unknownText)) {}

int32_t CodeTable::CodeOf(const Variant& value) const {
    if (value.Type() != VarType::String) return value.ToInt32();
    const std::string& text = std::get<std::string>(value.Raw());
    for (size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i] == text) return firstCode_ + static_cast<int32_t>(i);
    return -1;
}

const std::string& CodeTable::TextOf(int32_t code) const {
    // Widened to 64 bits so a code far below firstCode_ cannot overflow; with first code 1 and
    // three texts, code 3 gives index 2 and code 4 the unknown text.
    int64_t index = static_cast<int64_t>(code) - firstCode_;
    if (index < 0 || index >= static_cast<int64_t>(texts_.size())) return unknownText_;
    return texts_[static_cast<size_t>(index)];
}

}  // namespace qm
