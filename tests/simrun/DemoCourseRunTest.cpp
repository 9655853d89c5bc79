#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/headless/ScriptedPrompter.h"
#include "project/Task.h"
#include "runtime/Platform.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

using simrun::SimRunOptions;

// The demo course is what a new learner gets: on autopilot, whatever the dice and whichever
// responses are chosen, it must end in a course-sized number of weeks.
constexpr int MinWeeks = 15;
constexpr int MaxWeeks = 40;

struct Finish {
    bool complete = false;
    int weeks = 0;
    // Error boxes shown, rules that did not parse or failed when run among them.
    std::vector<std::string> ruleErrors;
};

Finish RunDemo(uint32_t seed, SimRunOptions::AnswerPolicy answer, int32_t answerNumber = 1) {
    static const std::string demo = test::BuildScenario("demo-course.db", {"data/scenarios/demo.sql"});
    SimRunOptions options;
    options.database = demo;
    options.autopilot = true;
    options.randomize = true;
    options.seed = seed;
    options.answer = answer;
    options.answerNumber = answerNumber;
    simrun::SimRun run(options);
    run.Start();
    Finish finish;
    while (!run.IsComplete() && finish.weeks <= MaxWeeks) {
        run.RunOneWeek();
        ++finish.weeks;
    }
    finish.complete = run.IsComplete();
    for (const auto& error : run.Errors()) finish.ruleErrors.push_back(error.title + ": " + error.text);
    return finish;
}

TEST(DemoCourse, AutopilotRunsFinishInACourseLengthAndNotAllAlike) {
    std::set<int> finishWeeks;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const Finish finish = RunDemo(seed, SimRunOptions::AnswerPolicy::First);
        EXPECT_TRUE(finish.complete) << "seed " << seed;
        EXPECT_GE(finish.weeks, MinWeeks) << "seed " << seed;
        EXPECT_LE(finish.weeks, MaxWeeks) << "seed " << seed;
        EXPECT_TRUE(finish.ruleErrors.empty()) << "seed " << seed << ": " << ::testing::PrintToString(finish.ruleErrors);
        finishWeeks.insert(finish.weeks);
    }
    EXPECT_GT(finishWeeks.size(), 1u) << "every seed ends in the same week";
}

TEST(DemoCourse, EveryChoiceOfResponsesStillEnds) {
    // The second responses include keeping the leaving developer and stopping the project early;
    // the last ones decline the scope change, share the leaving developer's work among the team
    // and take the pilot, which the plan staffs.
    for (auto [answer, number] : {std::pair{SimRunOptions::AnswerPolicy::Number, 2},
                                  std::pair{SimRunOptions::AnswerPolicy::Last, 1}}) {
        const Finish finish = RunDemo(3, answer, number);
        EXPECT_TRUE(finish.complete) << "answer " << number;
        EXPECT_LE(finish.weeks, MaxWeeks) << "answer " << number;
        EXPECT_TRUE(finish.ruleErrors.empty()) << "answer " << number << ": " << ::testing::PrintToString(finish.ruleErrors);
    }
}

// A learner who staffs only the kick-off leaves the interviews and the workflow study ready and
// unstaffed when it ends: within three weeks the course names each of them.
TEST(DemoCourse, AReadyTaskNobodyWorksOnIsNamedWithinThreeWeeks) {
    const std::string staff = test::TestTempDir() + "/kick-off-only.json";
    std::ofstream(staff) << R"({"Ingrid Solberg": {"tasks": ["1"], "overtime": 0},
                                "Priya Raman": {"tasks": ["1"], "overtime": 0}})";
    SimRunOptions options;
    options.database = test::BuildScenario("demo-stall.db", {"data/scenarios/demo.sql"});
    options.randomize = false;
    options.staffFile = staff;
    simrun::SimRun run(options);
    run.Start();
    Project& project = run.CurrentProject();
    int32_t readyFrom = 0;
    for (int32_t week = 1; week <= 3; ++week) {
        run.RunOneWeek();
        if (readyFrom == 0 && project.Item(project.Network().PositionOf("1"))->State() == Task::Complete) readyFrom = week;
    }
    ASSERT_EQ(readyFrom, 1);

    const auto& dialogs = dynamic_cast<const ScriptedPrompter&>(*Platform().prompter).ConditionDialogs();
    for (const std::string task : {"2", "3"}) {
        const std::string name = project.Item(project.Network().PositionOf(task))->Name();
        bool named = false;
        for (const auto& dialog : dialogs)
            named = named || (dialog.title == "Nobody Works on Task " + task &&
                              dialog.message.find("Task " + task + ", " + name + ", has been ready") != std::string::npos);
        EXPECT_TRUE(named) << "task " << task << " (" << name << ") left ready without workers is never named";
    }
}

}  // namespace
}  // namespace qm
