/*
 * Turns the Education tab's input into plan changes. It works out the week a new line starts in
 * and whether a course belongs to the whole team, and it gives a line its course while keeping the
 * worker name consistent with the course kind. It also reads a typed week into a whole week within
 * 1 to LastEducationWeek.
 */
#include "planning/EducationPlanEdits.h"

#include <cmath>
#include <memory>

#include "planning/EducationPlan.h"
#include "runtime/Numeric.h"
#include "runtime/Variant.h"
#include "workforce/Training.h"

namespace qm {

namespace {

const char* const kTeam = "Team";

}  // namespace

// Example: calendarTime 12 gives 12 / 5.0 + 1 = 3.4, which is rounded to week 3.
int16_t EducationStartWeek(int16_t calendarTime) { return ToInt16(calendarTime / 5.0 + 1); }

bool IsTeamCourse(const Training& catalogue, int16_t courseNum) {
    // The positive test keeps a catalogue without team courses (start id -1) from counting every
    // course number as a team course.
    return catalogue.TeamTrainingStartId() > 0 && courseNum >= catalogue.TeamTrainingStartId();
}

void SetLineCourse(EducationPlan& plan, int32_t line, int16_t courseNum, const Training& catalogue, int16_t startWeek,
                   const std::string& firstWorker) {
    std::shared_ptr<EducationPlanLineItem> item;
    // A line number past the end appends a line that takes the start week; an existing line keeps
    // its week.
    if (line > plan.Count()) {
        item = std::make_shared<EducationPlanLineItem>();
        item->SetWeekNum(startWeek);
        plan.Add(item);
    } else {
        item = plan.Item(line);
    }
    item->SetCourseNum(courseNum);
    // An individual course keeps a named worker; only an empty name, or the "Team" left by a
    // former team course, is replaced by firstWorker.
    if (IsTeamCourse(catalogue, courseNum)) item->SetResourceName(kTeam);
    else if (item->ResourceName().empty() || item->ResourceName() == kTeam) item->SetResourceName(firstWorker);
}

std::optional<int16_t> EducationWeek(const std::string& text) {
    double week = 0.0;
    // isfinite drops NaN before the range test, because a NaN fails both comparisons and would
    // otherwise get through.
    if (!TextToNumber(text, week) || !std::isfinite(week) || week < 1 || week > LastEducationWeek) return std::nullopt;
    return ToInt16(week);
}

}  // namespace qm
