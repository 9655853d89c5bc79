#pragma once

#include <optional>
#include <string>

#include "interaction/Refusal.h"
#include "interaction/TrainingChoice.h"

namespace qm {

class Training;
class TrainingClass;
class WeeklyMeetings;
class WeeklyStkhldrInteractions;

// The week's training against itself, against the week's conferences as the learner has them
// (not yet stored) and against the stakeholder visits stored for the week. The first problem
// found is refused under "Training"; nothing when the training may be stored. A row whose class
// number names no course of the catalogue (its course cell left empty) is refused.
std::optional<Refusal> ValidateTraining(const TrainingChoice& choice, const Training& catalogue,
                                        const WeeklyMeetings& meetings, const WeeklyStkhldrInteractions& stakeholders);

// A conference on one of the course's days with the worker, or with anyone for a team course.
std::optional<Refusal> IsTrainingConferenceConflict(const std::string& worker, const TrainingClass& course,
                                                    const WeeklyMeetings& meetings);
// A stored visit on one of the course's days by the worker, or by anyone for a team course.
std::optional<Refusal> IsTrainingStakeholderVisitConflict(const std::string& worker, const TrainingClass& course,
                                                          const WeeklyStkhldrInteractions& stakeholders);

}  // namespace qm
