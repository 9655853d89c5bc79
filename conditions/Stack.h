#pragma once

#include <cstdint>
#include <vector>

#include "conditions/Token.h"

namespace qm {

// Last-in, first-out holder of tokens: the parser's operator stack and the evaluator's value
// stack. Tokens are shared, never copied, so one token may sit in a postfix list and on the
// stack at once. The count is 16-bit, so at most 32,767 entries fit.
class Stack {
public:
    static constexpr int16_t Capacity = 32767;

    // Raises overflow, adding nothing, on a full stack.
    void Push(TokenPtr item);
    // The top entry, removed; no object on an empty stack.
    TokenPtr Pop();
    bool IsEmpty() const { return items_.empty(); }
    // The top entry without removing it; no object on an empty stack.
    TokenPtr top() const;
    int16_t Depth() const { return static_cast<int16_t>(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<TokenPtr> items_;
};

}  // namespace qm
