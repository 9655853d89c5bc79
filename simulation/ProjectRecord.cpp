#include <cmath>
#include <cstdint>
#include <string>

#include "planning/ContingencyPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "project/Defects.h"
#include "project/Skills.h"
#include "project/Stakeholders.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "references/References.h"
#include "runtime/Archive.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"
#include "simulation/RuleEngine.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// A member that holds nothing yet is written as an empty one, as if created on first use.
template <typename T>
void WriteMember(Archive& archive, const std::shared_ptr<T>& member) {
    if (member)
        archive.WriteObject(*member);
    else
        archive.WriteObject(T{});
}

// Replaces the member by a new object and reads its record into it.
template <typename T>
void ReadMember(Archive& archive, std::shared_ptr<T>& member) {
    auto fresh = std::make_shared<T>();
    archive.ReadObject(*fresh);
    member = std::move(fresh);
}

// The rules' records are the rule language's to write and read.
void WriteMember(Archive& archive, const std::shared_ptr<ConditionList>& member) {
    Rules().WriteConditions(archive, member ? *member : ConditionList{});
}

void ReadMember(Archive& archive, std::shared_ptr<ConditionList>& member) {
    auto fresh = std::make_shared<ConditionList>();
    Rules().ReadConditions(archive, *fresh);
    member = std::move(fresh);
}

void WriteIds(Archive& archive, const TaskIdList& ids) {
    archive.WriteProperty(static_cast<int32_t>(ids.size()));
    for (const std::string& id : ids) archive.WriteProperty(id);
}

// The lists are restored as written, without the checks adding a dependency makes.
void ReadIds(Archive& archive, TaskIdList& ids) {
    int32_t count = 0;
    archive.ReadProperty(count);
    for (int32_t i = 0; i < count; ++i) {
        std::string id;
        archive.ReadProperty(id);
        ids.push_back(std::move(id));
    }
}

}  // namespace

void Project::WriteProperties(Archive& archive) const { WriteRecord(archive, RuleLists::Written); }

void Project::ReadProperties(Archive& archive, float /*version*/) {
    ReadRecord(archive, RuleLists::Written);
    RefuseWhatNoRunWrites(archive);
}

void Project::WriteRecord(Archive& archive, RuleLists rules) const {
    const TaskList& tasks = network_.Tasks();
    archive.WriteProperty(tasks.Count());
    for (int32_t position = 1; position <= tasks.Count(); ++position) {
        const Task& task = *tasks.Item(position);
        archive.WriteObject(task);
        // A task listed under its own Id, as every added task is, has its lists at its position;
        // any other is looked up by its Id, which raises for an Id the network does not know.
        if (!task.Id().empty() && tasks.KeyAt(position) == task.Id()) {
            WriteIds(archive, network_.PredecessorIdsAt(position));
            WriteIds(archive, network_.PendingPredecessorIdsAt(position));
        } else {
            WriteIds(archive, network_.PredecessorIds(task.Id()));
            WriteIds(archive, network_.PendingPredecessorIds(task.Id()));
        }
    }
    archive.WriteProperty(calendarTime_);
    archive.WriteProperty(calendarTimeDayOfWeek_);
    WriteMember(archive, projectFinishEstimates_);
    WriteMember(archive, qpis_);
    WriteMember(archive, finalCostEstimates_);
    archive.WriteProperty(cost_);
    WriteMember(archive, resources_);
    WriteMember(archive, weeklyCumulativeCosts_);
    WriteMember(archive, budgetedCostPlan_);
    WriteMember(archive, weeklyEarnedValues_);
    if (rules == RuleLists::Written) {
        WriteMember(archive, conditions_);
        WriteMember(archive, firedConditions_);
    }
    WriteMember(archive, meetingHistory_);
    WriteMember(archive, training_);
    WriteMember(archive, resourcePlan_);
    WriteMember(archive, wbs_);
    WriteMember(archive, risksPlan_);
    WriteMember(archive, educationPlan_);
    archive.WriteProperty(scopeChangeAwareness_);
    WriteMember(archive, defects_);
    WriteMember(archive, recognitionHistory_);
    WriteMember(archive, stakeholderHistory_);
    WriteMember(archive, stakeholderPlan_);
    WriteMember(archive, references_);
    WriteMember(archive, skills_);
    WriteMember(archive, stakeholders_);
}

void Project::ReadRecord(Archive& archive, RuleLists rules) {
    int32_t taskCount = 0;
    archive.ReadProperty(taskCount);
    for (int32_t i = 0; i < taskCount; ++i) {
        auto task = std::make_shared<Task>();
        archive.ReadObject(*task);
        AddTask(task);
        ReadIds(archive, network_.PredecessorIds(task->Id()));
        ReadIds(archive, network_.PendingPredecessorIds(task->Id()));
    }
    archive.ReadProperty(calendarTime_, "CalendarTime");
    archive.ReadProperty(calendarTimeDayOfWeek_, "CalendarTimeDayOfWeek");
    ReadMember(archive, projectFinishEstimates_);
    ReadMember(archive, qpis_);
    ReadMember(archive, finalCostEstimates_);
    archive.ReadProperty(cost_, "Cost");
    ReadMember(archive, resources_);
    ReadMember(archive, weeklyCumulativeCosts_);
    ReadMember(archive, budgetedCostPlan_);
    ReadMember(archive, weeklyEarnedValues_);
    if (rules == RuleLists::Written) {
        ReadMember(archive, conditions_);
        ReadMember(archive, firedConditions_);
    }
    ReadMember(archive, meetingHistory_);
    ReadMember(archive, training_);
    ReadMember(archive, resourcePlan_);
    archive.NoteNextValue("WBS");
    ReadMember(archive, wbs_);
    archive.NoteNextValue("RisksPlan");
    ReadMember(archive, risksPlan_);
    ReadMember(archive, educationPlan_);
    archive.ReadProperty(scopeChangeAwareness_, "ScopeChangeAwareness");
    ReadMember(archive, defects_);
    ReadMember(archive, recognitionHistory_);
    ReadMember(archive, stakeholderHistory_);
    ReadMember(archive, stakeholderPlan_);
    ReadMember(archive, references_);
    ReadMember(archive, skills_);
    ReadMember(archive, stakeholders_);
}

void Project::RefuseWhatNoRunWrites(const Archive& archive) const {
    // Every planning window looks the plan's skills up in the catalogue and could not show, nor
    // mend, a row whose skill is not there.
    if (const ResourcePlanLineItem* row = resourcePlan_->RowWithSkillNotIn(*skills_))
        archive.RaiseDamaged("its resource plan names skill id " + std::to_string(row->SkillId()) +
                                 ", which is not in its skill catalogue",
                             *row, "SkillId");
    // A scenario row gives a worker's availability from 0 to 1, and a rule sets it from 0 to 3.
    if (resources_)
        for (const auto& worker : *resources_)
            if (!(worker->Availability() >= 0 && worker->Availability() <= 3))
                archive.RaiseDamaged("its worker \"" + worker->Name() + "\" has the Availability " +
                                         ShortestText(worker->Availability()) +
                                         ", outside the 0 to 3 a scenario or a rule gives",
                                     *worker, "Availability");
    // A scenario's approved budgets, and those its rules set, are numbers.
    if (wbs_) {
        const WBS_DataEntry* notANumber = nullptr;
        wbs_->ForEachDataEntry([&notANumber](WBS_DataEntry& entry) {
            if (!notANumber && std::isnan(entry.Budget())) notANumber = &entry;
        });
        if (notANumber)
            archive.RaiseDamaged("the approved budget of its budget line \"" + notANumber->Descriptor() + "\" is not a number",
                                 *notANumber, "Budget");
    }
    // Every week reckons the earned value from the approved budgets' sum, carried as a double
    // where a single cannot hold it: past a double's range it would be no number. No one budget
    // is at fault: the budget tree's record is named.
    if (wbs_ && !std::isfinite(wbs_->ExactTotal(&WBS_Node::Budget)))
        archive.RaiseDamaged("its approved budgets add up past 1.7E+308, the most a week can reckon with", *this, "WBS");
    // A week records the course a worker attends, and looks its benefit up, by the ClassId in 16
    // bits, as the scenario's rows give it: a course past them would fail every week.
    if (training_)
        for (const auto& course : *training_)
            if (course->Id() < INT16_MIN || course->Id() > INT16_MAX)
                archive.RaiseDamaged("its training course \"" + course->Name() + "\" has the ClassId " +
                                         std::to_string(course->Id()) +
                                         ", past the -32768 to 32767 a week names a course by",
                                     *course, "Id");
    // The contingency grid has a row for each of at most 20 entries and no way to add a 21st.
    if (risksPlan_->Count() > ContingencyEntries)
        archive.RaiseDamaged("its contingency plan holds " + std::to_string(risksPlan_->Count()) +
                                 " entries, more than the " + std::to_string(ContingencyEntries) + " a plan can hold",
                             *this, "RisksPlan");
    // The rules' records are the rule language's to judge.
    Rules().RefuseWhatNoRunWrites(archive, *firedConditions_);
}

}  // namespace qm
