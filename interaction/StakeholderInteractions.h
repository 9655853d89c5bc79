#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class Project;
class WeeklyStkhldrInteractions;

// One tab of the stakeholder relations window: its caption, the stakeholder it plans for, the
// prefix of its control names and the kinds of contact it offers, top row first.
struct StakeholderTab {
    const char* Caption;
    int32_t Stakeholder;
    const char* Prefix;
    std::vector<int32_t> Kinds;
};

// The five tabs in their order: Customer, Executive Management, Sponsor, Subcontractors, Users.
// A week's contacts are always built in this order, tab by tab and row by row.
const std::vector<StakeholderTab>& StakeholderTabs();

// The detail lists of a row: meetings and visits pick a day, visits and surveys a worker,
// education a course.
bool HasDayList(int32_t kind);
bool HasResourceList(int32_t kind);
bool HasCourseList(int32_t kind);

// The entries of the day lists ("Monday" to "Friday") and of the course lists.
const std::vector<std::string>& StakeholderDayNames();
const std::vector<std::string>& StakeholderCourseNames();

// What the learner has chosen on one row of a tab.
struct InteractionChoice {
    bool Ticked = false;
    int Day = -1;          // position in the day list, 0 Monday; -1 when none is selected
    std::string Resource;  // the worker the resource list shows; empty when none is selected
    int Course = -1;       // position in the course list; -1 when none is selected
};

// The learner's choices on every row of every tab; a row never touched is not ticked.
class StakeholderChoices {
public:
    InteractionChoice& At(int32_t stakeholder, int32_t kind) { return rows_[{stakeholder, kind}]; }
    InteractionChoice Row(int32_t stakeholder, int32_t kind) const;

private:
    std::map<std::pair<int32_t, int32_t>, InteractionChoice> rows_;
};

// The week's new record: one contact per ticked row in the fixed tab and row order (at most 16).
// Status reports, education and surveys keep a new contact's weekday, Monday.
std::shared_ptr<WeeklyStkhldrInteractions> GetInteractions(const StakeholderChoices& choices);

// What a stored week shows: each row the tabs offer is ticked when the week holds a contact of
// its stakeholder and kind, with the first such contact's day, worker and course. A day or
// course outside its list selects nothing.
StakeholderChoices ChoicesFromWeek(const WeeklyStkhldrInteractions& week);

// The names of the workers on the project, in pool order: the entries of the resource lists.
std::vector<std::string> WorkersOnProject(const Project& project);

// The week number the window's caption shows: working days run / 5 + 1, rounded.
int32_t PlanningWeekNumber(const Project& project);

// Puts the new record in place of the current (last) week of the project's stakeholder history.
void ReplaceCurrentWeek(Project& project, std::shared_ptr<WeeklyStkhldrInteractions> week);

}  // namespace qm
