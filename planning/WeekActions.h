#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/ObjectList.h"
#include "runtime/RuntimeError.h"

namespace qm {

// The planned actions of one plan row, at most one a week; a plan row is one of these. An
// action added here is keyed by its week number; actions read from a session file carry no
// keys, so weeks are always looked up by the actions' own week numbers.
template <typename Action>
class WeekActions : public ObjectList<Action> {
public:
    // A second action under a week already keyed raises duplicate key (457).
    void Add(std::shared_ptr<Action> action) {
        if (!action) Raise(ErrorNumber::ObjectNotSet, "Add");
        std::string key = std::to_string(action->WeekNum());
        if (this->MemberCollection().Contains(key))
            Raise(ErrorNumber::DuplicateKey, "Add", "Week " + key + " already has a planned action");
        this->MemberCollection().Add(std::move(action), key);
    }
    using ObjectList<Action>::Item;
    using ObjectList<Action>::Remove;
    const std::shared_ptr<Action>& Item(const std::string& key) const { return this->MemberCollection().Item(key); }
    void Remove(const std::string& key) { this->MemberCollection().Remove(key); }

    // The first action planned for `week`; nullptr when there is none.
    std::shared_ptr<Action> WeekNumItem(int16_t week) const {
        for (const auto& action : *this)
            if (action->WeekNum() == week) return action;
        return nullptr;
    }
};

}  // namespace qm
