#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/RandomSource.h"
#include "project/Task.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "simulation/RuleEngine.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

const char* const kRecordName = "the record of the week's start";

ArchiveBytes RecordOf(const Persistent& object) {
    Archive archive;
    archive.OpenMemory(kRecordName);
    archive.WriteObject(object);
    return archive.TakeBytes();
}

void ReadBack(const ArchiveBytes& record, Persistent& object) {
    Archive archive;
    archive.OpenMemory(record, kRecordName);
    archive.ReadObject(object);
}

// Visits every conference of the history, week by week, Monday to Friday, in the day's order.
template <typename Visit>
void ForEachConference(const MeetingHistory* history, Visit visit) {
    if (!history) return;
    for (const auto& week : *history)
        for (int32_t weekday = WeeklyMeetings::FirstWeekday; weekday <= WeeklyMeetings::LastWeekday; ++weekday)
            for (const auto& conference : *week->GetConferences(weekday)) visit(*conference);
}

}  // namespace

// The session record keeps neither the day's motivation and knowledge nor the conferences'
// ratings, and holds a task's hour counts at most at 32767; the undo puts them back beside it,
// so that a week run again starts where the first try did.
void Project::RecordUnsavedValues(WeekStart& start) const {
    start.workerDailyModels.clear();
    start.conferenceRatings.clear();
    start.taskHoursWorked.clear();
    for (const auto& task : network_) {
        start.taskHoursWorked.push_back(task->TotalHoursWorked());
        start.taskHoursWorked.push_back(task->WeeklyHoursWorked());
    }
    if (resources_)
        for (const auto& worker : *resources_) {
            start.workerDailyModels.push_back(worker->WrkMdlMotivation());
            start.workerDailyModels.push_back(worker->WrkMdlProjectKnowledge());
        }
    ForEachConference(meetingHistory_.get(),
                      [&start](const WorkerConference& conference) { start.conferenceRatings.push_back(conference.Appropriate()); });
}

void Project::RestoreUnsavedValues(const WeekStart& start) {
    size_t next = 0;
    for (const auto& task : network_) {
        if (next + 2 > start.taskHoursWorked.size()) break;
        task->SetTotalHoursWorked(start.taskHoursWorked[next++]);
        task->SetWeeklyHoursWorked(start.taskHoursWorked[next++]);
    }
    next = 0;
    if (resources_)
        for (const auto& worker : *resources_) {
            if (next + 2 > start.workerDailyModels.size()) break;
            worker->SetWrkMdlMotivation(start.workerDailyModels[next++]);
            worker->SetWrkMdlProjectKnowledge(start.workerDailyModels[next++]);
        }
    next = 0;
    ForEachConference(meetingHistory_.get(), [&](WorkerConference& conference) {
        if (next < start.conferenceRatings.size()) conference.SetAppropriate(start.conferenceRatings[next++]);
    });
}

Project::WeekStart Project::RecordWeekStart() const {
    WeekStart start;
    {
        Archive archive;
        archive.OpenMemoryIn(std::move(spareWeekRecord_), kRecordName);
        WriteRecord(archive, RuleLists::KeptAside);
        start.project = archive.TakeBytes();
    }
    if (conditions_) start.conditions = *conditions_;
    if (firedConditions_) start.firedConditions = *firedConditions_;
    start.ruleStates = std::move(spareRuleStates_);
    start.ruleStates.clear();
    Rules().RecordWeekStates(start.conditions, start.ruleStates);
    Rules().RecordWeekStates(start.firedConditions, start.ruleStates);
    start.settings = RecordOf(*CurrentSettings());
    start.randomState = Random().State();
    start.sectionStartPending = sectionStartPending_;
    start.missingBudgetEntries = missingBudgetEntries_;
    RecordUnsavedValues(start);
    return start;
}

void Project::KeepWeekStartMemory(WeekStart&& start) {
    spareWeekRecord_ = std::move(start.project);
    spareRuleStates_ = std::move(start.ruleStates);
}

void Project::RestoreWeekStart(const WeekStart& start) {
    {
        Archive archive;
        archive.OpenMemory(start.project, kRecordName);
        // The record's tasks are added anew; every other member is replaced as it is read.
        network_ = TaskNetwork();
        ReadRecord(archive, RuleLists::KeptAside);
    }
    ReadBack(start.settings, *CurrentSettings());
    // New lists, as a session read makes them: what looked the old ones up looks again.
    conditions_ = std::make_shared<ConditionList>(start.conditions);
    firedConditions_ = std::make_shared<ConditionList>(start.firedConditions);
    size_t nextState = 0;
    for (const auto& rules : {conditions_, firedConditions_}) {
        Rules().RestoreWeekStates(*rules, start.ruleStates, nextState);
        // The rules belong to this project, whichever project is current.
        Rules().AttachConditions(*rules, this);
    }
    RestoreUnsavedValues(start);
    Random().Seed(start.randomState);
    sectionStartPending_ = start.sectionStartPending;
    missingBudgetEntries_ = start.missingBudgetEntries;
    events_.ScopeChange.Raise();
    events_.Change.Raise();
}

}  // namespace qm
