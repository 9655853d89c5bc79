#include <set>

#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/TextCompare.h"
#include "simulation/Project.h"
#include "simulation/RuleEngine.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// What the budget entries of a kind are for, as the missing-entry line names them.
std::string KindName(int32_t kind) {
    switch (kind) {
    case WBS_DataEntry::Labor: return "labour";
    case WBS_DataEntry::Training: return "training";
    case WBS_DataEntry::StakeholderRelations: return "stakeholder relations";
    case WBS_DataEntry::Contingency: return "contingency";
    case WBS_DataEntry::PlannedItem: return "planned item";
    case WBS_DataEntry::Recognition: return "recognition";
    default: return "kind " + std::to_string(kind);
    }
}

}  // namespace

void Project::EvaluateConditions(int32_t basis) {
    if (conditions_ && firedConditions_) Rules().EvaluateConditionPass(*conditions_, *firedConditions_, basis);
}

bool Project::IsVisitScheduled(const Worker& worker, int32_t day) {
    auto history = StakeholderHistory();
    bool scheduled = false;
    for (const auto& interaction : *history->Item(history->Count()))
        if (interaction->Interaction() == StakeholderInteraction::Visit && interaction->WeekDay() == day &&
            interaction->Occurred() && EqualsNoCase(interaction->ResourceName(), worker.Name()))
            scheduled = true;
    return scheduled;
}

// With several courses on the day, `course` ends as the last of them.
bool Project::IsTrainingScheduled(Worker& worker, int32_t day, std::shared_ptr<TrainingClass>& course) {
    bool scheduled = false;
    for (const auto& entry : worker.Training()) {
        const std::shared_ptr<TrainingClass>& candidate = training_->Item(entry->Value());
        if (candidate->StartDay() + 1 <= day && day <= candidate->StartDay() + candidate->Length()) {
            scheduled = true;
            course = candidate;
        }
    }
    return scheduled;
}

// An entry that names no course (one an older session stored for a training row left without
// its course) has nothing to hold: it is left out of the week, which runs, rather than failing
// every week. The entries go at the week's end in any case.
void Project::LeaveOutUnknownCourses() {
    for (const auto& worker : *resources_) {
        Worker::IntObjects known;
        for (const auto& entry : worker->Training()) {
            if (training_ && training_->Course(entry->Value())) {
                known.Add(entry);
                continue;
            }
            Status(worker->Name() + "'s scheduled training names no course of the catalogue (class " +
                   std::to_string(entry->Value()) + "): it is left out this week.");
        }
        if (known.Count() != worker->Training().Count()) worker->SetTraining(std::move(known));
    }
}

// Courses for single workers are charged per worker on the project who takes them; a team
// course once a week however many attend it, each team course on its own.
void Project::TabulateTrainingCosts() {
    std::set<int16_t> teamCoursesCharged;
    for (const auto& worker : *resources_) {
        if (!worker->IsOnProject()) continue;
        for (const auto& entry : worker->Training()) {
            const TrainingClass& course = *training_->Item(entry->Value());
            if (course.RequiresTeam() && !teamCoursesCharged.insert(entry->Value()).second) continue;
            cost_ += course.Cost();
            AddToBudgetSpent(WBS_DataEntry::Training, "", course.Cost());
        }
    }
}

void Project::ModifyBudget(int32_t kind, const std::string& taskId, int32_t amount) {
    WBS_DataEntry* entry = wbs_->FindDataEntry(kind, taskId);
    if (!entry) return;
    entry->SetBudget(entry->Budget() + amount);
    InitBudgetedCostPlan();
    events_.ScopeChange.Raise();
}

void Project::AddToBudgetSpent(int32_t kind, const std::string& taskId, int32_t amount) {
    if (WBS_DataEntry* entry = BookableEntry(kind, taskId)) entry->SetSpentBudget(entry->SpentBudget() + amount);
}

// Labour goes to the entry of the worker's working task, or to contingency when it has none.
void Project::AddToLaborBudgetSpent(const Worker& worker, int32_t amount) {
    if (WBS_DataEntry* entry = LaborEntryAt(WorkingTaskPosition(worker))) entry->SetSpentBudget(entry->SpentBudget() + amount);
}

WBS_DataEntry* Project::LaborEntryAt(int32_t position) {
    const auto lookUp = [&] {
        return position == 0 ? BookableEntry(WBS_DataEntry::Contingency, "")
                             : BookableEntry(WBS_DataEntry::Labor, network_.Item(position)->Id());
    };
    if (!bookingEntriesInUse_) return lookUp();
    if (laborEntries_.size() <= static_cast<size_t>(position)) laborEntries_.resize(static_cast<size_t>(Count()) + 1);
    std::optional<WBS_DataEntry*>& known = laborEntries_[static_cast<size_t>(position)];
    if (!known) known = lookUp();
    return *known;
}

WBS_DataEntry* Project::BookableEntry(int32_t kind, const std::string& taskId) {
    WBS_DataEntry* entry = bookingEntriesInUse_ ? bookingEntries_->Find(kind, taskId) : wbs_->FindDataEntry(kind, taskId);
    if (!entry && missingBudgetEntries_.insert({kind, taskId}).second) {
        Status("The budget has no " + KindName(kind) + " entry" + (taskId.empty() ? "" : " for task " + taskId) +
               ": its spending is not booked in the budget.");
    }
    return entry;
}

}  // namespace qm
