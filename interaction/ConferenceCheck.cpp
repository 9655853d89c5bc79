/*
 * Checks one weekday's conferences and returns the first conflict found as a refusal. ConfersWith,
 * the exact name match used by these checks, is also used by the stakeholder visit checks.
 */
#include "interaction/ConferenceCheck.h"

#include "interaction/DayLimit.h"
#include "runtime/Common.h"
#include "workforce/Conferences.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

namespace {

Refusal TrainingConflict(const std::string& worker, int16_t day) {
    return {"", worker + " is not available to conference on " + DayToStr(day) +
                    " due to a training schedule conflict.\r\n\r\n"
                    "Please reschedule the conference to another day in the week."};
}

}  // namespace

bool ConfersWith(const Conferences& conferences, const std::string& worker) {
    for (const auto& conference : conferences)
        if (conference->ResourceName() == worker) return true;
    return false;
}

// The team-course refusal names the first conference's worker (Item(1), counted from 1). That is
// why it is tried only when the day holds at least one conference; with none there is nothing to
// refuse.
std::optional<Refusal> CheckConferences(const Conferences& conferences, int16_t day, double limit,
                                        const WeeklyStkhldrInteractions& stakeholders, const TrainingChoice& training,
                                        const Training& catalogue) {
    // Only a total above the limit is refused; a total equal to the limit passes.
    if (conferences.Duration() > limit) return Refusal{"", DayHoursText()};

    // Only visits on this day count, and only when the visiting worker is among the day's
    // conferences; the first such visit in the week's order is reported.
    for (const auto& contact : stakeholders)
        if (contact->Interaction() == StakeholderInteraction::Visit && contact->WeekDay() == day &&
            ConfersWith(conferences, contact->ResourceName()))
            return Refusal{"", contact->ResourceName() + " is not available to conference on " + DayToStr(day) +
                                   " because of a scheduled stakeholder visit.\r\n\r\n"
                                   "Please either reschedule the conference or the stakeholder visit to another day in "
                                   "the week."};

    for (const TrainingChoice::Row& row : training.individual)
        if (ConfersWith(conferences, row.worker) && CourseOnWeekday(catalogue, row.classNumber, day))
            return TrainingConflict(row.worker, day);

    // The whole team is away at a team course: no conference can be held that day.
    if (conferences.Count() > 0)
        for (int16_t classNumber : training.team)
            if (CourseOnWeekday(catalogue, classNumber, day))
                return TrainingConflict(conferences.Item(1)->ResourceName(), day);
    return std::nullopt;
}

}  // namespace qm
