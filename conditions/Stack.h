#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "conditions/Token.h"

namespace qm {

// Up to four tokens taken off a stack together, in the order they were pushed: a built-in's
// arguments, held without an allocation.
class TokenGroup {
public:
    static constexpr size_t Capacity = 4;

    const TokenPtr& operator[](size_t index) const { return items_[index]; }
    size_t size() const { return count_; }

private:
    friend class Stack;
    std::array<TokenPtr, Capacity> items_;
    size_t count_ = 0;
};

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
    // The top `count` entries (at most TokenGroup::Capacity), removed, the deepest first; no
    // object for each one the stack lacks.
    TokenGroup PopGroup(size_t count);
    bool IsEmpty() const { return items_.empty(); }
    // The top entry without removing it; no object on an empty stack. Valid until the stack
    // changes: a caller that keeps it copies it.
    const TokenPtr& top() const;
    int16_t Depth() const { return static_cast<int16_t>(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<TokenPtr> items_;
};

}  // namespace qm
