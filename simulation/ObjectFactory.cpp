/*
 * Turns a class name read from a session file into a new, default-constructed persistent object.
 * The name is looked up in a fixed table of name and factory-function pairs, and the matching
 * function builds the object; conditions are the one entry built by the rule engine. A name
 * missing from the table raises CannotCreateObject.
 */
#include "planning/EducationPlanLineItem.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlanLineItem.h"
#include "project/DefectPool.h"
#include "project/Skill.h"
#include "project/TaskDelay.h"
#include "project/TaskSkill.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "references/References.h"
#include "runtime/Archive.h"
#include "runtime/KeyValueHolder.h"
#include "simulation/RuleEngine.h"
#include "workforce/IndividualReward.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyRecognition.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

namespace {

// One instantiation per listed class; each is a plain function, so its address fits the table's
// function pointer.
template <typename T>
std::shared_ptr<Persistent> Create() {
    return std::make_shared<T>();
}

// A rule is the rule language's to create.
std::shared_ptr<Persistent> CreateCondition() { return Rules().CreateCondition(); }

// One table row: the class name exactly as a file spells it, and the function that makes an empty
// object of that class.
struct CreatableClass {
    const char* name;
    std::shared_ptr<Persistent> (*create)();
};

// The classes a session file may name for a collection member. Each persistent class that can
// be a collection member adds its line here; no other name is ever created from a file.
constexpr CreatableClass kCreatableClasses[] = {
    {"AgendaItem", Create<AgendaItem>},
    {"Condition", CreateCondition},
    {"DblObject", Create<DblObject>},
    {"DefectPool", Create<DefectPool>},
    {"EducationPlanLineItem", Create<EducationPlanLineItem>},
    {"IndividualReward", Create<IndividualReward>},
    {"IntObject", Create<IntObject>},
    {"ReferenceItem", Create<ReferenceItem>},
    {"References", Create<References>},
    {"ResourcePlanAction", Create<ResourcePlanAction>},
    {"ResourcePlanLineItem", Create<ResourcePlanLineItem>},
    {"Risk", Create<Risk>},
    {"Skill", Create<Skill>},
    {"StakeholderInteraction", Create<StakeholderInteraction>},
    {"StakeholderPlanAction", Create<StakeholderPlanAction>},
    {"StakeholderPlanLineItem", Create<StakeholderPlanLineItem>},
    {"TaskDelay", Create<TaskDelay>},
    {"TaskSkill", Create<TaskSkill>},
    {"TrainingClass", Create<TrainingClass>},
    {"WBS_Collector", Create<WBS_Collector>},
    {"WBS_DataEntry", Create<WBS_DataEntry>},
    {"WeeklyMeetings", Create<WeeklyMeetings>},
    {"WeeklyRecognition", Create<WeeklyRecognition>},
    {"WeeklyStkhldrInteractions", Create<WeeklyStkhldrInteractions>},
    {"WorkerConference", Create<WorkerConference>},
};

}  // namespace

std::shared_ptr<Persistent> CreateObjectByTypeName(const std::string& className) {
    // A linear scan comparing the exact text, letter case included, so "risk" matches no entry and
    // falls through to the error.
    for (const CreatableClass& entry : kCreatableClasses)
        if (className == entry.name) return entry.create();
    // The error text quotes the name as it was read.
    Raise(ErrorNumber::CannotCreateObject, "Quillmarsh.Archive", "Can't create object of class '" + className + "'.");
}

}  // namespace qm
