/*
 * Tests the edit helpers that back the education and stakeholder plan grids. SetLineCourse sets a
 * row's course, appending a line when the row is past the end, and picks its worker from the
 * course's team flag. EducationWeek and EducationStartWeek turn text and time into weeks.
 * SetRowStakeholder, WeekActionToEdit and StakeholderWeekCaption edit stakeholder rows, and
 * ActionOffered says which actions a stakeholder may take.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "planning/EducationPlan.h"
#include "planning/EducationPlanEdits.h"
#include "planning/StakeholderPlan.h"
#include "planning/StakeholderPlanEdits.h"
#include "workforce/Training.h"

namespace qm {
namespace {

// Two individual courses, then a team course, unless told otherwise.
Training Catalogue(bool withTeamCourse = true) {
    Training catalogue;
    // The courses cost 500, 1000 and 1500, and only the third needs a team.
    for (int i = 0; i < 3; ++i) {
        auto course = std::make_shared<TrainingClass>();
        course->SetCost(static_cast<int16_t>(500 * (i + 1)));
        course->SetRequiresTeam(withTeamCourse && i == 2);
        catalogue.Add(course);
    }
    return catalogue;
}

TEST(EducationPlanEdits, NewLinesTakeTheStartWeekAndTheFirstWorkerOrTheTeam) {
    const Training catalogue = Catalogue();
    EducationPlan plan;
    // The fifth argument is the week a new line starts in, and the last is the worker a new
    // individual line takes.
    SetLineCourse(plan, 1, 1, catalogue, 1, "Raj Patel");
    SetLineCourse(plan, 7, 3, catalogue, 4, "Raj Patel");  // a far empty row appends
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan.Item(1)->WeekNum(), 1);
    EXPECT_EQ(plan.Item(1)->ResourceName(), "Raj Patel");
    EXPECT_EQ(plan.Item(2)->ResourceName(), "Team");
    EXPECT_EQ(plan.Item(2)->WeekNum(), 4);

    // A changed course keeps the line's week and worker; a team course names the team, and a
    // former team line takes the first worker again.
    plan.Item(1)->SetResourceName("Dana O'Neil");
    plan.Item(1)->SetWeekNum(9);
    // A course change on an existing line keeps its worker and week 9; the week argument does not
    // apply.
    SetLineCourse(plan, 1, 2, catalogue, 5, "Raj Patel");
    EXPECT_EQ(plan.Item(1)->ResourceName(), "Dana O'Neil");
    EXPECT_EQ(plan.Item(1)->WeekNum(), 9);
    SetLineCourse(plan, 1, 3, catalogue, 5, "Raj Patel");
    EXPECT_EQ(plan.Item(1)->ResourceName(), "Team");
    // Leaving a team course for an individual one takes the worker argument again, not the earlier
    // worker.
    SetLineCourse(plan, 1, 1, catalogue, 5, "Raj Patel");
    EXPECT_EQ(plan.Item(1)->ResourceName(), "Raj Patel");
    EXPECT_EQ(plan.Item(1)->CourseNum(), 1);

    // Two lines of one course cost it twice; the team line costs its course once.
    SetLineCourse(plan, 3, 1, catalogue, 1, "Raj Patel");
    EXPECT_EQ(plan.Cost(catalogue), 500 + 1500 + 500);
}

TEST(EducationPlanEdits, WithoutATeamCourseEveryCourseIsIndividual) {
    const Training individual = Catalogue(false);
    const Training mixed = Catalogue();
    // Without a team course in the catalogue, no number counts as a team course; in the mixed one
    // only course 3 does.
    for (int16_t course = 1; course <= 3; ++course) {
        EXPECT_FALSE(IsTeamCourse(individual, course)) << course;
        EXPECT_EQ(IsTeamCourse(mixed, course), course == 3) << course;
    }
}

TEST(EducationPlanEdits, WeeksRunFrom1To24RoundedHalfToEven) {
    // The text is trimmed, and halves round to even (2.5 to 2, 3.5 to 4). Results outside 1 to 24,
    // non-numbers, trailing text and overflowing input are refused, and so is 24.5.
    const std::pair<const char*, std::optional<int16_t>> cases[] = {
        {"1", 1},          {"24", 24},          {"3.5", 4},          {"2.5", 2},           {" 12 ", 12},
        {"0", std::nullopt}, {"25", std::nullopt}, {"24.5", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt},
        {"3x", std::nullopt}, {"99999", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& [text, week] : cases) EXPECT_EQ(EducationWeek(text), week) << '"' << text << '"';
    // Each time maps to a start week, and the result is not held to 24: time 125 gives week 26.
    const std::pair<int16_t, int16_t> starts[] = {{0, 1}, {5, 2}, {7, 2}, {8, 3}, {125, 26}};
    for (const auto& [time, week] : starts) EXPECT_EQ(EducationStartWeek(time), week) << time;
}

TEST(StakeholderPlanEdits, RowsAreAddedAndChangedKeepingTheirActions) {
    StakeholderPlan plan;
    SetRowStakeholder(plan, 1, 1);
    // When week 3 has no action, WeekActionToEdit adds one with action 0 and returns the same
    // object on later calls. The row then holds one action.
    auto visit = WeekActionToEdit(*plan.Item(1), 3);
    EXPECT_EQ(visit->Action(), 0);
    visit->SetAction(3);
    EXPECT_EQ(WeekActionToEdit(*plan.Item(1), 3), visit);
    EXPECT_EQ(plan.Item(1)->Count(), 1);
    // Changing row 1's stakeholder keeps its week actions. Row 9 is past the end, so it appends as
    // row 2.
    SetRowStakeholder(plan, 1, 2);
    SetRowStakeholder(plan, 9, 3);
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan.Item(1)->StakeholderName(), "Sponsor");
    EXPECT_EQ(plan.Item(1)->WeekNumItem(3)->Action(), 3);
    EXPECT_EQ(plan.Item(2)->StakeholderName(), "Users");
    // The caption is the stakeholder's name, then ": Week " and the week number.
    EXPECT_EQ(StakeholderWeekCaption(*plan.Item(2), 12), "Users: Week 12");
}

TEST(StakeholderPlanEdits, OffersActionsByStakeholder) {
    // Rows: stakeholder 1 to 5; columns: actions 0 to 5.
    const char* const expected[] = {"", "111110", "111000", "111101", "111110", "111000"};
    for (int32_t stakeholder = 1; stakeholder <= 5; ++stakeholder)
        for (int32_t action = 0; action <= 5; ++action)
            EXPECT_EQ(ActionOffered(stakeholder, action), expected[stakeholder][action] == '1')
                << "stakeholder " << stakeholder << " action " << action;
}

}  // namespace
}  // namespace qm
