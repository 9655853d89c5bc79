#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Archive.h"
#include "runtime/Collection.h"
#include "runtime/RuntimeError.h"

namespace qm {

// The ordered, unkeyed list of objects that the model's own collection classes are: positions
// from 1, iteration in order, members shared with whoever holds them.
template <typename T>
class ObjectList {
public:
    using Members = Collection<std::shared_ptr<T>>;

    // Appends the object; adding nothing raises object not set (91).
    void Add(std::shared_ptr<T> item) {
        if (!item) Raise(ErrorNumber::ObjectNotSet, "Add");
        members_.Add(std::move(item));
    }
    void Remove(int32_t position) { members_.Remove(position); }
    const std::shared_ptr<T>& Item(int32_t position) const { return members_.Item(position); }
    int32_t Count() const { return members_.Count(); }
    typename Members::ConstIterator begin() const { return members_.begin(); }
    typename Members::ConstIterator end() const { return members_.end(); }
    // Changes whenever members are added or removed (see Collection).
    uint64_t MembershipStamp() const { return members_.MembershipStamp(); }

protected:
    Members& MemberCollection() { return members_; }
    const Members& MemberCollection() const { return members_; }

    void Clear() { members_.Clear(); }
    // Replaces the members by copies of the source's members (each made by T::Copy).
    void CopyMembers(const ObjectList& source) {
        if (&source == this) return;
        members_.Clear();
        for (const auto& member : source) {
            auto copy = std::make_shared<T>();
            copy->Copy(*member);
            members_.Add(std::move(copy));
        }
    }

    // The members as one collection record.
    void WriteMembers(Archive& archive) const { archive.WriteObject(members_); }
    // Replaces the members with those of the collection record read.
    void ReadMembers(Archive& archive) {
        Members members;
        archive.ReadObject(members);
        members_ = std::move(members);
    }

private:
    Members members_;
};

}  // namespace qm
