#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class EducationPlan;
class Training;

// The edits of the Education tab, by plan line (from 1; grid row r shows line r).

// The grid offers 30 lines; weeks typed in run from 1 to 24.
inline constexpr int32_t EducationPlanLines = 30;
inline constexpr int16_t LastEducationWeek = 24;

// The week a new line starts in: CalendarTime / 5 + 1, rounded to a whole week.
int16_t EducationStartWeek(int16_t calendarTime);

// A course from TeamTrainingStartId on is taken by the whole team. A catalogue without team
// courses (TeamTrainingStartId -1) has individual courses only.
bool IsTeamCourse(const Training& catalogue, int16_t courseNum);

// Gives line `line` the course; a line past the plan's end appends a new line, which starts in
// `startWeek`. A team course names "Team"; an individual course keeps the line's worker, and a
// new line or a former team line takes `firstWorker`.
void SetLineCourse(EducationPlan& plan, int32_t line, int16_t courseNum, const Training& catalogue, int16_t startWeek,
                   const std::string& firstWorker);

// A typed week: a number from 1 to 24, rounded to a whole week (halves to even); none for a
// text that is no number or lies outside.
std::optional<int16_t> EducationWeek(const std::string& text);

}  // namespace qm
