/*
 * Returns the week being planned as the last entry of each of the project's weekly histories,
 * through one template that raises an error on an empty history.
 */
#include "interaction/CurrentWeek.h"

#include <string>

#include "runtime/RuntimeError.h"
#include "simulation/Project.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/StakeholderHistory.h"

namespace qm {

namespace {

// Items are numbered from 1, so Item(Count()) is the last week. An empty history raises
// SubscriptOutOfRange, and the records label says which history is missing.
template <typename History>
auto LastWeek(const History& history, const std::string& records) {
    if (history.Count() == 0)
        Raise(ErrorNumber::SubscriptOutOfRange, "CurrentWeek", "The session holds no week of " + records + ".");
    return history.Item(history.Count());
}

}  // namespace

std::shared_ptr<WeeklyMeetings> CurrentMeetings(Project& project) {
    return LastWeek(*project.MeetingHistory(), "team meetings and conferences");
}

std::shared_ptr<WeeklyRecognition> CurrentRecognition(Project& project) {
    return LastWeek(*project.RecognitionHistory(), "recognition");
}

std::shared_ptr<WeeklyStkhldrInteractions> CurrentStakeholderContacts(Project& project) {
    return LastWeek(*project.StakeholderHistory(), "stakeholder contacts");
}

}  // namespace qm
