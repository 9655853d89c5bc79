/*
 * Describes the stakeholder window's tabs and rows, and converts between the learner's per-row
 * choices and a week's stakeholder contacts in both directions, in the fixed tab and row order. It
 * also supplies the lists the rows offer and replaces the current week in the project's
 * stakeholder history. Day choices are list positions counted from 0, while stored weekdays run
 * from 1; the conversion shifts between them.
 */
#include "interaction/StakeholderInteractions.h"

#include "runtime/Common.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

using Kind = StakeholderInteraction::Kind;

// Maps a stored value to its list position, or to -1 when it falls outside the list. Example:
// weekday 3 with first 1 and five days gives 2; weekday 6 gives 5, which is not below 5, so -1.
int PositionIn(int32_t value, int32_t first, size_t count) {
    const int32_t position = value - first;
    return position >= 0 && position < static_cast<int32_t>(count) ? static_cast<int>(position) : -1;
}

}  // namespace

const std::vector<StakeholderTab>& StakeholderTabs() {
    // The tab order differs from the stakeholder numbers, so tabs are looked up by their
    // Stakeholder field, as TabCaption does, rather than by position.
    static const std::vector<StakeholderTab> tabs{
        {"Customer", 1, "Cust", {Kind::StatusReport, Kind::Meeting, Kind::Visit, Kind::Education}},
        {"Executive Management", 5, "Mgmt", {Kind::StatusReport, Kind::Meeting}},
        {"Sponsor", 2, "Spon", {Kind::StatusReport, Kind::Meeting}},
        {"Subcontractors", 4, "Subc", {Kind::StatusReport, Kind::Meeting, Kind::Visit, Kind::Education}},
        {"Users", 3, "User", {Kind::StatusReport, Kind::Meeting, Kind::Visit, Kind::Survey}},
    };
    return tabs;
}

bool HasDayList(int32_t kind) { return kind == Kind::Meeting || kind == Kind::Visit; }
bool HasResourceList(int32_t kind) { return kind == Kind::Visit || kind == Kind::Survey; }
bool HasCourseList(int32_t kind) { return kind == Kind::Education; }

const std::vector<std::string>& StakeholderDayNames() {
    static const std::vector<std::string> names{DayToStr(1), DayToStr(2), DayToStr(3), DayToStr(4), DayToStr(5)};
    return names;
}

const std::vector<std::string>& StakeholderCourseNames() {
    static const std::vector<std::string> names{"Defining the Product", "Scope Change Control",
                                                "The Ruridovo Product Development Process",
                                                "Product Verification and Validation"};
    return names;
}

InteractionChoice StakeholderChoices::Row(int32_t stakeholder, int32_t kind) const {
    // Unlike At, this lookup inserts nothing; an untouched row comes back as a default, unticked
    // choice.
    const auto found = rows_.find({stakeholder, kind});
    return found == rows_.end() ? InteractionChoice{} : found->second;
}

std::shared_ptr<WeeklyStkhldrInteractions> GetInteractions(const StakeholderChoices& choices) {
    auto week = std::make_shared<WeeklyStkhldrInteractions>();
    for (const StakeholderTab& tab : StakeholderTabs())
        for (const int32_t kind : tab.Kinds) {
            const InteractionChoice choice = choices.Row(tab.Stakeholder, kind);
            if (!choice.Ticked) continue;
            auto contact = std::make_shared<StakeholderInteraction>();
            contact->SetStakeholder(tab.Stakeholder);
            contact->SetInteraction(kind);
            // Day position 0 (Monday) becomes weekday 1. Fields that a row's kind does not use are
            // left as the new contact has them.
            if (HasDayList(kind)) contact->SetWeekDay(choice.Day + 1);
            if (HasResourceList(kind)) contact->SetResourceName(choice.Resource);
            if (HasCourseList(kind)) contact->SetCourseNum(static_cast<int16_t>(choice.Course));
            week->Add(std::move(contact));
        }
    return week;
}

StakeholderChoices ChoicesFromWeek(const WeeklyStkhldrInteractions& week) {
    StakeholderChoices choices;
    for (const StakeholderTab& tab : StakeholderTabs())
        for (const int32_t kind : tab.Kinds) {
            const std::shared_ptr<StakeholderInteraction> stored = week.Scheduled(tab.Stakeholder, kind);
            if (!stored) continue;
            // At creates the row's entry on first use, so only rows with a stored contact appear
            // in the choices.
            InteractionChoice& choice = choices.At(tab.Stakeholder, kind);
            choice.Ticked = true;
            if (HasDayList(kind)) choice.Day = PositionIn(stored->WeekDay(), 1, StakeholderDayNames().size());
            if (HasResourceList(kind)) choice.Resource = stored->ResourceName();
            if (HasCourseList(kind)) choice.Course = PositionIn(stored->CourseNum(), 0, StakeholderCourseNames().size());
        }
    return choices;
}

std::vector<std::string> WorkersOnProject(const Project& project) {
    std::vector<std::string> names;
    if (!project.Resources()) return names;
    for (const auto& worker : *project.Resources())
        if (worker->IsOnProject()) names.push_back(worker->Name());
    return names;
}

// Example: 12 working days run gives 12 / 5 + 1 = 3.4, shown as week 3 after ToInt16.
int32_t PlanningWeekNumber(const Project& project) { return ToInt16(project.CalendarTime() / 5.0 + 1); }

void ReplaceCurrentWeek(Project& project, std::shared_ptr<WeeklyStkhldrInteractions> week) {
    // Appended first, so a failure leaves the stored week in place.
    auto history = project.StakeholderHistory();
    history->Add(std::move(week));
    // Items count from 1: with three weeks, the new one becomes item 4, and Remove(3) drops the
    // old current week.
    history->Remove(history->Count() - 1);
}

}  // namespace qm
