#include "core/Archive.h"
#include "core/DefectPool.h"
#include "core/KeyValueHolder.h"
#include "core/Skill.h"
#include "core/WBS_Collector.h"
#include "core/WBS_DataEntry.h"
#include "planning/EducationPlanLineItem.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlanLineItem.h"
#include "references/References.h"
#include "workforce/TrainingClass.h"

namespace qm {

namespace {

template <typename T>
std::shared_ptr<Persistent> Create() {
    return std::make_shared<T>();
}

struct CreatableClass {
    const char* name;
    std::shared_ptr<Persistent> (*create)();
};

// The classes a session file may name for a collection member. Each persistent class that can
// be a collection member adds its line here; no other name is ever created from a file.
constexpr CreatableClass kCreatableClasses[] = {
    {"DblObject", Create<DblObject>},
    {"DefectPool", Create<DefectPool>},
    {"EducationPlanLineItem", Create<EducationPlanLineItem>},
    {"IntObject", Create<IntObject>},
    {"References", Create<References>},
    {"ReferenceItem", Create<ReferenceItem>},
    {"ResourcePlanAction", Create<ResourcePlanAction>},
    {"ResourcePlanLineItem", Create<ResourcePlanLineItem>},
    {"Risk", Create<Risk>},
    {"Skill", Create<Skill>},
    {"StakeholderPlanAction", Create<StakeholderPlanAction>},
    {"StakeholderPlanLineItem", Create<StakeholderPlanLineItem>},
    {"TrainingClass", Create<TrainingClass>},
    {"WBS_Collector", Create<WBS_Collector>},
    {"WBS_DataEntry", Create<WBS_DataEntry>},
};

}  // namespace

std::shared_ptr<Persistent> CreateObjectByTypeName(const std::string& className) {
    for (const CreatableClass& entry : kCreatableClasses)
        if (className == entry.name) return entry.create();
    Raise(ErrorNumber::CannotCreateObject, "Quillmarsh.Archive", "Can't create object of class '" + className + "'.");
}

}  // namespace qm
