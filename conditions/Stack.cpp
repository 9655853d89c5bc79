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

TokenPtr Stack::top() const { return items_.empty() ? nullptr : items_.back(); }

}  // namespace qm
