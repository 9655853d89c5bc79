#pragma once

#include <cstdint>
#include <memory>

#include "core/Archive.h"
#include "core/Collection.h"

namespace qm {

// The unkeyed, ordered list every weekly record and history wraps: positions from 1, members
// held by shared pointer, written to the session file as one collection record.
template <typename T>
class RecordList {
public:
    // Appends that very object.
    void Add(std::shared_ptr<T> item) { items_.Add(std::move(item)); }
    void Remove(int32_t position) { items_.Remove(position); }
    const std::shared_ptr<T>& Item(int32_t position) const { return items_.Item(position); }
    int32_t Count() const { return items_.Count(); }

    // Iteration yields the members in list order.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    void Clear() { items_.Clear(); }
    // Replaces the members by copies of the source's members (each made by T::Copy).
    void CopyMembers(const RecordList& source) {
        if (&source == this) return;
        items_.Clear();
        for (const auto& member : source) {
            auto copy = std::make_shared<T>();
            copy->Copy(*member);
            items_.Add(std::move(copy));
        }
    }
    void WriteList(Archive& archive) const { archive.WriteObject(items_); }
    // Replaces the members with those stored.
    void ReadList(Archive& archive) {
        items_.Clear();
        archive.ReadObject(items_);
    }

private:
    Collection<std::shared_ptr<T>> items_;
};

}  // namespace qm
