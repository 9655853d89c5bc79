#pragma once

#include <memory>

namespace qm {

class Project;
class WeeklyMeetings;
class WeeklyRecognition;
class WeeklyStkhldrInteractions;

// The week being planned: the last entry of each of the project's weekly histories. A session
// always holds one; a history without any raises an error naming it.
std::shared_ptr<WeeklyMeetings> CurrentMeetings(Project& project);
std::shared_ptr<WeeklyRecognition> CurrentRecognition(Project& project);
std::shared_ptr<WeeklyStkhldrInteractions> CurrentStakeholderContacts(Project& project);

}  // namespace qm
