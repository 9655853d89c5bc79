/*
 * Holds one library entry's fields and saves and loads them through the archive in one fixed
 * order, which the write and read methods must keep in step.
 */
#include "references/ReferenceItem.h"

#include "runtime/Archive.h"

namespace qm {

bool ReferenceItem::Read() const {
    // Kind and parent are compared exactly.
    return kind_ == 1 && parent_ == "Inbox" ? read_ : true;
}

void ReferenceItem::WriteProperties(Archive& archive) const {
    archive.WriteProperty(key_);
    archive.WriteProperty(caption_);
    archive.WriteProperty(parent_);
    archive.WriteProperty(kind_);
    archive.WriteProperty(path_);
    archive.WriteProperty(read_);
}

void ReferenceItem::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(key_);
    archive.ReadProperty(caption_);
    archive.ReadProperty(parent_);
    archive.ReadProperty(kind_);
    archive.ReadProperty(path_);
    archive.ReadProperty(read_);
}

}  // namespace qm
