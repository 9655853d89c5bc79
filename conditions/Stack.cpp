/*
 * Implements the token stack over a vector: pushes stop at the 16-bit capacity, and pops on an
 * empty stack give no object.
 */
#include "conditions/Stack.h"

#include "runtime/RuntimeError.h"

namespace qm {

void Stack::Push(TokenPtr item) {
    if (items_.size() >= static_cast<size_t>(Capacity)) Raise(ErrorNumber::Overflow, "Stack");
    items_.push_back(std::move(item));
}

TokenPtr Stack::Pop() {
    if (items_.empty()) return nullptr;
    TokenPtr item = std::move(items_.back());
    items_.pop_back();
    return item;
}

TokenGroup Stack::PopGroup(size_t count) {
    if (count > TokenGroup::Capacity) Raise(ErrorNumber::SubscriptOutOfRange, "Stack");
    TokenGroup group;
    group.count_ = count;
    // Fills from the back so the deepest popped token lands at index 0, giving written order.
    for (size_t index = count; index > 0; --index) group.items_[index - 1] = Pop();
    return group;
}

const TokenPtr& Stack::top() const {
    static const TokenPtr none;
    return items_.empty() ? none : items_.back();
}

}  // namespace qm
