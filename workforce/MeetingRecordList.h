#pragma once

#include <cstdint>
#include <memory>

#include "runtime/ObjectList.h"
#include "workforce/MeetingRecordEdits.h"

namespace qm {

// One day's agenda items or conferences: an object list whose every change of members is counted
// in MeetingRecordEdits (the members count the changes of their own fields).
template <typename T>
class MeetingRecordList : private ObjectList<T> {
public:
    using ObjectList<T>::begin;
    using ObjectList<T>::Count;
    using ObjectList<T>::end;
    using ObjectList<T>::Item;
    void Add(std::shared_ptr<T> item) {
        ObjectList<T>::Add(std::move(item));
        MeetingRecordEdits::Note();
    }
    void Remove(int32_t position) {
        ObjectList<T>::Remove(position);
        MeetingRecordEdits::Note();
    }

protected:
    void Clear() {
        ObjectList<T>::Clear();
        MeetingRecordEdits::Note();
    }
    void CopyMembers(const MeetingRecordList& source) {
        ObjectList<T>::CopyMembers(source);
        MeetingRecordEdits::Note();
    }
    void WriteMembers(Archive& archive) const { ObjectList<T>::WriteMembers(archive); }
    void ReadMembers(Archive& archive) {
        ObjectList<T>::ReadMembers(archive);
        MeetingRecordEdits::Note();
    }
};

}  // namespace qm
