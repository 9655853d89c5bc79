/*
 * Tests the training check and the storing and reading back of training choices. The tests build a
 * small week with WeekFixture. ValidateTraining gets a TrainingChoice made of individual (worker,
 * class number) rows and team class numbers, plus the fixture's catalogue, meetings and
 * stakeholder contacts. It returns either nothing or a refusal with a title and a text.
 * StoreTraining writes a choice into the pool workers' Training lists, and StoredTraining reads
 * those lists back through the catalogue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "interaction/TrainingCheck.h"
#include "interaction/TrainingChoice.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/RuntimeError.h"
#include "tests/interaction/WeekFixture.h"
#include "tests/support/RaisedError.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

using test::WeekFixture;

// Courses by class number: 1 "Analysis" Monday and Tuesday, 2 "Design" Tuesday and Wednesday,
// 3 "Writing" Friday, 4 the team's "Process" on Wednesday, 5 "Reading" of no days.
WeekFixture Catalogue() {
    // AddCourse counts start days from 0 for Monday, while Confer counts weekdays from 1. So
    // Writing, which starts on day 4, clashes with a conference on weekday 5.
    WeekFixture w;
    w.AddCourse("Analysis", 0, 2);
    w.AddCourse("Design", 1, 2);
    w.AddCourse("Writing", 4, 1);
    w.AddCourse("Process", 2, 1, true);
    // Reading has length 0, so it covers no day and can overlap nothing.
    w.AddCourse("Reading", 0, 0);
    return w;
}

// Each case starts from a fresh Catalogue(), so one case's conferences and contacts never reach
// the next case.
TEST(ValidateTraining, RefusesTheFirstProblemUnderTraining) {
    const std::string overlapAnn = "The courses selected for Ann have one or more schedule conflicts with each other.";
    struct Case {
        const char* name;
        TrainingChoice choice;
        std::function<void(WeekFixture&)> setUp;
        std::string refusal;  // empty: passes
    };
    // Setup for the cases that need no conference or contact.
    const auto none = [](WeekFixture&) {};
    const Case cases[] = {
        {"nothing chosen", {}, none, ""},
        {"one course each, one course for two", {{{"Ann", 1}, {"Bo", 1}, {"Ann", 3}}, {}}, none, ""},
        {"a repeated class", {{{"Bo", 3}, {"Ann", 1}, {"Ann", 1}}, {}}, none,
         "Ann is scheduled for the same class multiple times."},
        {"two courses on a Tuesday", {{{"Ann", 1}, {"Bo", 3}, {"Ann", 2}}, {}}, none, overlapAnn},
        {"a course over the team's course", {{{"Ann", 2}}, {4}}, none, overlapAnn},
        {"a course of no days collides with nothing", {{{"Ann", 5}, {"Ann", 1}}, {4}},
         [](WeekFixture& w) { w.Confer(1, "Ann"); }, "Ann is unable to attend the course 'Analysis' due to an indivdual "
                                                    "conference schedule conflict."},
        {"the worker's conference on a course day", {{{"Ann", 3}}, {}}, [](WeekFixture& w) { w.Confer(5, "Ann"); },
         "Ann is unable to attend the course 'Writing' due to an indivdual conference schedule conflict."},
        {"another worker's conference", {{{"Ann", 3}}, {}}, [](WeekFixture& w) { w.Confer(5, "Bo"); }, ""},
        {"any conference on the team's day", {{}, {4}},
         [](WeekFixture& w) {
             // Weekday 3 is Wednesday, the day of the team course Process. Cy is added before Bo
             // and the refusal names Cy, so the first conference in stored order decides.
             w.Confer(3, "Cy");
             w.Confer(3, "Bo");
         },
         "Cy is unable to attend the course 'Process' due to an indivdual conference schedule conflict."},
        {"the worker's stored visit", {{{"Ann", 1}}, {}},
         [](WeekFixture& w) { w.Contact(StakeholderInteraction::Visit, 2, "Ann"); },
         "Ann is unable to attend the course 'Analysis' due to a stakeholder visit schedule conflict."},
        {"any visit on the team's day, but no meeting or report", {{}, {4}},
         [](WeekFixture& w) {
             // Ann's Wednesday meeting and status report do not refuse the team course. Dee has no
             // training row, yet Dee's visit is still refused because the team course applies to
             // every worker.
             w.Contact(StakeholderInteraction::Meeting, 3, "Ann");
             w.Contact(StakeholderInteraction::StatusReport, 3, "Ann");
             w.Contact(StakeholderInteraction::Visit, 3, "Dee");
         },
         "Dee is unable to attend the course 'Process' due to a stakeholder visit schedule conflict."},
        {"a conference is found before a visit", {{{"Ann", 1}}, {}},
         [](WeekFixture& w) {
             // Both the Monday visit and the Tuesday conference overlap Analysis. The refusal
             // cites the conference, so conferences are looked at before visits.
             w.Contact(StakeholderInteraction::Visit, 1, "Ann");
             w.Confer(2, "Ann");
         },
         "Ann is unable to attend the course 'Analysis' due to an indivdual conference schedule conflict."},
        {"a row without a course", {{{"Bo", 3}, {"Ann", -1}}, {}}, none,
         "Ann's training row has no course. Choose a course for it, or remove the row with Backspace in its Resource "
         "cell."},
        {"a row naming a class the catalogue lacks", {{{"Ann", 1}, {"Bo", 9}}, {}}, none,
         "Bo's training row has no course. Choose a course for it, or remove the row with Backspace in its Resource "
         "cell."},
    };
    for (const Case& c : cases) {
        WeekFixture w = Catalogue();
        c.setUp(w);
        // The same call checks every case. Only the choice and the fixture's contents differ.
        const auto refusal = ValidateTraining(c.choice, w.catalogue, w.meetings, w.stakeholders);
        // A missing refusal is compared as an empty text, so a case with an empty expectation
        // fails if anything is refused.
        EXPECT_EQ(refusal ? refusal->text : "", c.refusal) << c.name;
        // A missing refusal falls back to "Training", so the title is checked only when something
        // was refused.
        EXPECT_EQ(refusal ? refusal->title : "Training", "Training") << c.name;
    }
}

// Sixteen workers each take Writing on Friday. Nothing clashes until the sixteenth worker gets a
// Friday conference, so the last row is reached.
TEST(ValidateTraining, EveryRowUpToTheSixteenthIsChecked) {
    WeekFixture w = Catalogue();
    TrainingChoice choice;
    for (int i = 1; i <= 16; ++i) choice.individual.push_back({"Worker " + std::to_string(i), 3});
    EXPECT_FALSE(ValidateTraining(choice, w.catalogue, w.meetings, w.stakeholders));
    w.Confer(5, "Worker 16");
    EXPECT_TRUE(ValidateTraining(choice, w.catalogue, w.meetings, w.stakeholders));
}

// Makes a named worker with the given status and adds it to the pool. The test keeps the shared
// pointer so it can read the worker's training later.
std::shared_ptr<Worker> PoolWorker(Resources& pool, const std::string& name, int32_t status) {
    auto worker = std::make_shared<Worker>();
    worker->SetName(name);
    worker->SetStatus(status);
    pool.Add(worker);
    return worker;
}

// Collects the class numbers in a worker's Training list, in stored order.
std::vector<int16_t> ClassesOf(Worker& worker) {
    std::vector<int16_t> classes;
    for (const auto& entry : worker.Training()) classes.push_back(entry->Value());
    return classes;
}

TEST(TrainingChoice, StoresRowsAndTeamCoursesAndReadsThemBack) {
    WeekFixture w = Catalogue();
    Resources pool;
    auto ann = PoolWorker(pool, "Ann", Worker::OnProject);
    auto bo = PoolWorker(pool, "Bo", Worker::LeavesIn1Week);
    auto cy = PoolWorker(pool, "Cy", Worker::InPool);
    // Every worker starts with a class 2 entry. Cy ends up with an empty list, so StoreTraining
    // clears old entries instead of adding to them.
    for (auto& worker : {ann, bo, cy}) {
        auto stale = std::make_shared<IntObject>();
        stale->SetValue(2);
        worker->Training().Add(stale);
    }
    // The rows are Bo 3, Ann 1 and Bo 2, with team course 4.
    StoreTraining({{{"Bo", 3}, {"Ann", 1}, {"Bo", 2}}, {4}}, pool);
    // Each worker's own rows come in the given order, and the team course is appended after them.
    EXPECT_EQ(ClassesOf(*ann), (std::vector<int16_t>{1, 4}));
    EXPECT_EQ(ClassesOf(*bo), (std::vector<int16_t>{3, 2, 4}));
    // Cy is InPool and receives neither an individual row nor the team course.
    EXPECT_TRUE(ClassesOf(*cy).empty());

    const TrainingChoice read = StoredTraining(pool, w.catalogue);
    ASSERT_EQ(read.individual.size(), 3u);
    // Ann comes first even though Bo's row was given first. Rows are read back worker by worker in
    // pool order: Ann 1, Bo 3, Bo 2.
    EXPECT_EQ(read.individual[0].worker, "Ann");
    EXPECT_EQ(read.individual[1].classNumber, 3);
    // The team class 4 stored on Ann and Bo comes back once, in team, and not as individual rows.
    EXPECT_EQ(read.team, (std::vector<int16_t>{4}));

    // A row naming no worker of the pool stores nothing at all.
    EXPECT_EQ(test::ErrorOf([&] { StoreTraining({{{"Ann", 3}, {"Zed", 1}}, {}}, pool); }), ErrorNumber::InvalidArgument);
    // Ann still holds 1 and 4 and not the 3 from the refused call. No row was written before Zed
    // was found missing.
    EXPECT_EQ(ClassesOf(*ann), (std::vector<int16_t>{1, 4}));
    // A class number the catalogue lacks is not shown.
    auto foreign = std::make_shared<IntObject>();
    // 77 is not one of the five class numbers, so the read-back stays at three rows.
    foreign->SetValue(77);
    ann->Training().Add(foreign);
    EXPECT_EQ(StoredTraining(pool, w.catalogue).individual.size(), 3u);
}

}  // namespace
}  // namespace qm
