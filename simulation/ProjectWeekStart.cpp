#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/Platform.h"
#include "runtime/RandomSource.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "simulation/RuleEngine.h"

namespace qm {

namespace {

const char* const kRecordName = "the record of the week's start";

ArchiveBytes RecordOf(const Persistent& object, ArchiveBytes storage = {}) {
    Archive archive;
    archive.OpenMemoryIn(std::move(storage), kRecordName);
    archive.WriteObject(object);
    return archive.TakeBytes();
}

void ReadBack(const ArchiveBytes& record, Persistent& object) {
    Archive archive;
    archive.OpenMemory(record, kRecordName);
    archive.ReadObject(object);
}

// Reading the rules back parses them again; their syntax errors were shown when they were
// loaded, so no message box opens while the week is undone.
class QuietPrompter {
public:
    QuietPrompter() : saved_(Platform().prompter) { Platform().prompter = nullptr; }
    ~QuietPrompter() { Platform().prompter = saved_; }
    QuietPrompter(const QuietPrompter&) = delete;
    QuietPrompter& operator=(const QuietPrompter&) = delete;

private:
    Prompter* saved_;
};

}  // namespace

Project::WeekStart Project::RecordWeekStart() const {
    WeekStart start;
    start.project = RecordOf(*this, std::move(spareWeekRecord_));
    start.settings = RecordOf(*CurrentSettings());
    start.randomState = Random().State();
    start.sectionStartPending = sectionStartPending_;
    start.missingBudgetEntries = missingBudgetEntries_;
    return start;
}

void Project::KeepWeekStartMemory(WeekStart&& start) { spareWeekRecord_ = std::move(start.project); }

void Project::RestoreWeekStart(const WeekStart& start) {
    {
        QuietPrompter quiet;
        // The record's tasks are added anew; every other member is replaced as it is read.
        network_ = TaskNetwork();
        ReadBack(start.project, *this);
        ReadBack(start.settings, *CurrentSettings());
    }
    // The rules read back belong to this project, whichever project is current.
    for (const auto& rules : {conditions_, firedConditions_})
        if (rules) Rules().AttachConditions(*rules, this);
    Random().Seed(start.randomState);
    sectionStartPending_ = start.sectionStartPending;
    missingBudgetEntries_ = start.missingBudgetEntries;
    events_.ScopeChange.Raise();
    events_.Change.Raise();
}

}  // namespace qm
