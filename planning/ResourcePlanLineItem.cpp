#include "planning/ResourcePlanLineItem.h"

namespace qm {

void ResourcePlanLineItem::WriteProperties(Archive& archive) const {
    archive.WriteProperty(skillId_);
    archive.WriteProperty(resourceName_);
    WriteMembers(archive);
}

void ResourcePlanLineItem::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(skillId_);
    archive.ReadProperty(resourceName_);
    ReadMembers(archive);
}

}  // namespace qm
