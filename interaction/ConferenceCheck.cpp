#include "interaction/ConferenceCheck.h"

#include "interaction/DayLimit.h"
#include "runtime/Common.h"
#include "workforce/Conferences.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

namespace {

Refusal TrainingConflict(const std::string& worker, int16_t day) {
    return {"", worker + " is not available to conference on " + DayToStr(day) +
                    " due to a training schedule conflict.\r\n\r\n"
                    "Please reschedule the conference to another day in the week."};
}

// The course of the class number runs on the weekday.
bool CourseOnDay(const Training& catalogue, int16_t classNumber, int16_t day) {
    const TrainingClass* course = CourseOf(catalogue, classNumber);
    return course && course->OccursOnDay(static_cast<int16_t>(day - 1));
}

}  // namespace

std::optional<Refusal> CheckConferences(const Conferences& conferences, int16_t day, double limit,
                                        const WeeklyStkhldrInteractions& stakeholders, const TrainingChoice& training,
                                        const Training& catalogue) {
    if (conferences.Duration() > limit) return Refusal{"", DayHoursText()};

    for (const auto& contact : stakeholders) {
        if (contact->Interaction() != StakeholderInteraction::Visit || contact->WeekDay() != day) continue;
        for (const auto& conference : conferences)
            if (conference->ResourceName() == contact->ResourceName())
                return Refusal{"", conference->ResourceName() + " is not available to conference on " + DayToStr(day) +
                                       " because of a scheduled stakeholder visit.\r\n\r\n"
                                       "Please either reschedule the conference or the stakeholder visit to another "
                                       "day in the week."};
    }

    for (const TrainingChoice::Row& row : training.individual)
        for (const auto& conference : conferences)
            if (conference->ResourceName() == row.worker && CourseOnDay(catalogue, row.classNumber, day))
                return TrainingConflict(conference->ResourceName(), day);

    // The whole team is away at a team course: no conference can be held that day.
    if (conferences.Count() > 0)
        for (int16_t classNumber : training.team)
            if (CourseOnDay(catalogue, classNumber, day)) return TrainingConflict(conferences.Item(1)->ResourceName(), day);
    return std::nullopt;
}

}  // namespace qm
