/*
 * Checks a week's training choice before it is stored. Each individual row is checked for a
 * missing course, then against the worker's other rows, the team courses, the week's conferences
 * and the stored visits; after that, each team course is checked against conferences and visits.
 * The first problem found is returned as a refusal titled "Training".
 */
#include "interaction/TrainingCheck.h"

#include "workforce/Conferences.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {

namespace {

const char* const kTitle = "Training";

Refusal RepeatedClass(const std::string& worker) {
    return {kTitle, worker + " is scheduled for the same class multiple times."};
}

Refusal NoCourse(const std::string& worker) {
    return {kTitle, worker + "'s training row has no course. Choose a course for it, or remove the row with Backspace "
                             "in its Resource cell."};
}

Refusal Overlap(const std::string& worker) {
    return {kTitle, "The courses selected for " + worker + " have one or more schedule conflicts with each other."};
}

}  // namespace

std::optional<Refusal> IsTrainingConferenceConflict(const std::string& worker, const TrainingClass& course,
                                                    const WeeklyMeetings& meetings) {
    // Course days count from 0, while weekdays run from 1. Example: StartDay 3 and Length 3 cover
    // days 3 to 5, which are weekdays 4 to 6; weekday 6 is skipped.
    for (int32_t day = course.StartDay(); day < course.StartDay() + course.Length(); ++day) {
        const int32_t weekday = day + 1;
        // A course reaching past the week meets no conference there.
        if (weekday < WeeklyMeetings::FirstWeekday || weekday > WeeklyMeetings::LastWeekday) continue;
        // For a team course, any conference on those days conflicts, and the refusal names that
        // conference's worker rather than the course's.
        for (const auto& conference : *meetings.GetConferences(weekday))
            if (conference->ResourceName() == worker || course.RequiresTeam())
                return Refusal{kTitle, conference->ResourceName() + " is unable to attend the course '" + course.Name() +
                                           "' due to an indivdual conference schedule conflict."};
    }
    return std::nullopt;
}

std::optional<Refusal> IsTrainingStakeholderVisitConflict(const std::string& worker, const TrainingClass& course,
                                                          const WeeklyStkhldrInteractions& stakeholders) {
    for (const auto& contact : stakeholders) {
        if (contact->Interaction() != StakeholderInteraction::Visit) continue;
        // As with conferences, a team course conflicts with any worker's visit; other courses
        // conflict only with the worker's own.
        if (contact->ResourceName() != worker && !course.RequiresTeam()) continue;
        if (!RunsOnWeekday(course, contact->WeekDay())) continue;
        return Refusal{kTitle, contact->ResourceName() + " is unable to attend the course '" + course.Name() +
                                   "' due to a stakeholder visit schedule conflict."};
    }
    return std::nullopt;
}

std::optional<Refusal> ValidateTraining(const TrainingChoice& choice, const Training& catalogue,
                                        const WeeklyMeetings& meetings, const WeeklyStkhldrInteractions& stakeholders) {
    const auto& rows = choice.individual;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TrainingClass* course = catalogue.Course(rows[i].classNumber);
        // A row with no catalogue course is refused before its pair and schedule checks, all of
        // which need the course.
        if (!course) return NoCourse(rows[i].worker);
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const TrainingClass* other = catalogue.Course(rows[j].classNumber);
            // Later rows without a course are skipped here; the outer loop reaches them and
            // refuses them itself. Only rows of the same worker are compared, each pair once.
            if (!other || rows[j].worker != rows[i].worker) continue;
            // The same Id means the class was picked twice, and this is reported before any
            // overlap.
            if (other->Id() == course->Id()) return RepeatedClass(rows[i].worker);
            if (course->ConflictsWith(*other)) return Overlap(rows[i].worker);
        }
        for (int16_t teamClass : choice.team) {
            const TrainingClass* team = catalogue.Course(teamClass);
            if (team && course->ConflictsWith(*team)) return Overlap(rows[i].worker);
        }
        if (auto refusal = IsTrainingConferenceConflict(rows[i].worker, *course, meetings)) return refusal;
        if (auto refusal = IsTrainingStakeholderVisitConflict(rows[i].worker, *course, stakeholders)) return refusal;
    }
    for (int16_t teamClass : choice.team) {
        const TrainingClass* team = catalogue.Course(teamClass);
        if (!team) continue;
        // With an empty worker name, a match comes either from the course requiring the team or
        // from a conference or visit whose worker name is also empty.
        if (auto refusal = IsTrainingConferenceConflict("", *team, meetings)) return refusal;
        if (auto refusal = IsTrainingStakeholderVisitConflict("", *team, stakeholders)) return refusal;
    }
    return std::nullopt;
}

}  // namespace qm
