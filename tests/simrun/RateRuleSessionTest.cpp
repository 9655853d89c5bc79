#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/ScriptedPrompter.h"
#include "runtime/Platform.h"
#include "runtime/RuntimeError.h"
#include "shell/SessionFile.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/simrun/FixtureRunOptions.h"
#include "tests/simrun/SimRun.h"
#include "tests/simrun/SimRunErrors.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

using Bytes = std::vector<char>;
using simrun::SimRunOptions;

// A rule that raises a plan row's weekly rate mid-course, as a scenario may: Raj Patel, on the
// project from the start and named by plan row 2, made available `availability` times over on day
// 5 at `cost` a week; or Mei Chen, held back, dearer than her skill's default, named by three plan
// rows for task 6 in weeks 1 to 21847 and added on the Friday of week 1, which takes task 6's labour
// at her rate past 32 bits.
struct RateRule {
    std::string name;
    std::string sql;
    // The worker the rule changes, and the availability it has from week 2 on.
    std::string worker;
    double availability;
};

RateRule Availability(int cost, double availability) {
    std::ostringstream number;
    number << availability;
    std::string name = "availability_" + number.str() + "_at_" + std::to_string(cost);
    for (char& c : name) c = c == '.' ? '_' : c;
    return {name, "UPDATE Workers SET Cost = " + std::to_string(cost) +
                      ", InitialStaff = 1 WHERE Name = 'Raj Patel';"
                      "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1) VALUES "
                      "(41, 0, 1, 'DAYNUMBER() = 5', 'SETAVAILABILITY(''Raj Patel'', " +
                      number.str() + ")');",
            "Raj Patel", availability};
}

const RateRule kHeldBackDearerWorker{
    "held_back_dearer_worker",
    "UPDATE Skills SET DefaultCost = 1800 WHERE SkillId = 3;"
    "UPDATE Workers SET Cost = 32767, Availability = 1.0 WHERE Name = 'Mei Chen';"
    "UPDATE Conditions SET \"Trigger\" = 'DAYNUMBER() = 4' WHERE Id = 2;"
    "INSERT INTO ResourcePlan (LineId, SkillId, ResourceName) VALUES (4, 3, 'Mei Chen'), (5, 3, 'Mei Chen'), "
    "(6, 3, 'Mei Chen');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 21847) "
    "INSERT INTO ResourceActions (LineId, WeekNum, Action, Task) "
    "SELECT l, i, 3, '6' FROM n, (SELECT 4 AS l UNION ALL SELECT 5 UNION ALL SELECT 6);",
    "Mei Chen", 1.0};

// Task 1 takes twice its days, so that it is under way through week 3 in every row.
const std::string kLongerTask1 = "UPDATE Tasks SET Duration = 20 WHERE Id = 1;";

// On day 11, in week 3, task 1, under way, is held for 32767 days: the week is undone and the
// project stops there.
const char* const kStopOnDay11 =
    "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1) VALUES "
    "(42, 0, 1, 'DAYNUMBER() = 11', 'DELAYTASK(1, 32767, ''on hold'')');";
constexpr int kStopWeek = 3;

Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The project as the program saves it, with the current settings and no history.
Bytes Recorded(const Project& project) {
    const std::string path = test::TestTempDir() + "/recorded.qlf";
    EXPECT_TRUE(WriteSessionFile(path, *CurrentSettings(), project, ""));
    return FileBytes(path);
}

size_t StopBoxes() {
    size_t boxes = 0;
    for (const auto& question : static_cast<const ScriptedPrompter*>(Platform().prompter)->Questions())
        boxes += question.title == "Project Stopped";
    return boxes;
}

// Runs the week on autopilot. A week that stops the project must put back, whole, what it changed
// (the project after it is byte for byte the project before) and tell the learner so.
void RunWeekUndoneWhole(simrun::SimRun& run, const std::string& where) {
    const Bytes before = Recorded(run.CurrentProject());
    const size_t boxes = StopBoxes();
    try {
        run.RunOneWeek();
    } catch (const RuntimeError& error) {
        ADD_FAILURE() << where << ": " << error.Description();
        return;
    }
    if (run.CurrentProject().StopReason().empty()) return;
    EXPECT_TRUE(Recorded(run.CurrentProject()) == before) << where << ": the stopped week is not undone whole";
    EXPECT_EQ(StopBoxes(), boxes + 1) << where << ": the stop was not told";
}

struct Outcome {
    int status = -1;
    std::string error;
};

Outcome SimRunDriver(const std::vector<std::string>& arguments) {
    const auto quoted = [](const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    const std::string errors = test::TestTempDir() + "/rate-rule-stderr.txt";
    std::string command = quoted(QM_SIMRUN);
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    command += " >/dev/null 2>" + quoted(errors) + " </dev/null";
    const int raw = std::system(command.c_str());
    const Bytes text = FileBytes(errors);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(text.begin(), text.end())};
}

// Whatever the rule did to a rate, each session the program saved after weeks 0, 1 and 2 opens,
// by Session Open and by qm-simrun --open, and runs two weeks; a week the day-11 hold stops is
// undone whole and told, in the course itself and after every open, and again when it is retried.
TEST(RateRaisedByARule, EverySavedSessionOpensAndRunsAndAStoppedWeekIsUndoneWhole) {
    const RateRule rules[] = {Availability(10922, 1.5), Availability(10923, 1.5), Availability(12000, 1.5),
                              Availability(10922, 3),   Availability(10923, 3),   Availability(12000, 3),
                              kHeldBackDearerWorker};
    for (const RateRule& rule : rules)
        for (bool stop : {false, true}) {
            const std::string name = rule.name + (stop ? "_stopped" : "");
            SCOPED_TRACE(name);
            const SimRunOptions options =
                simrun::FixtureRunOptions(name, kLongerTask1 + rule.sql + (stop ? kStopOnDay11 : ""));

            std::vector<std::string> saved;
            {
                simrun::SimRun course(options);
                course.Start();
                for (int week = 0; week < kStopWeek; ++week) {
                    saved.push_back(test::TestTempDir() + "/" + name + "-week" + std::to_string(week) + ".qlf");
                    course.Save(saved.back());
                    if (week + 1 < kStopWeek) RunWeekUndoneWhole(course, "course week " + std::to_string(week + 1));
                }
                const std::shared_ptr<Worker> changed = course.CurrentProject().Resources()->Worker(rule.worker);
                ASSERT_TRUE(changed) << rule.worker << " is not in the pool after week 2";
                EXPECT_EQ(changed->Availability(), rule.availability);
                RunWeekUndoneWhole(course, "course week 3");
                EXPECT_EQ(course.IsStopped(), stop);
            }

            for (size_t week = 0; week < saved.size(); ++week) {
                const std::string where = "saved after week " + std::to_string(week);
                SimRunOptions reopen = options;
                reopen.openSession = saved[week];
                simrun::SimRun opened(reopen);
                try {
                    opened.Start();
                } catch (const std::exception& error) {
                    ADD_FAILURE() << where << " is not opened: " << error.what();
                    continue;
                }
                for (int run = 1; run <= 2; ++run) RunWeekUndoneWhole(opened, where + ", week run " + std::to_string(run));
                EXPECT_EQ(opened.IsStopped(), stop && week + 2 >= kStopWeek) << where;

                const Outcome driven = SimRunDriver({"--db", options.database, "--open", saved[week], "--weeks", "2",
                                                     "--autopilot", "--seed", "7"});
                if (stop && week + 2 >= kStopWeek) {
                    EXPECT_EQ(driven.status, simrun::RunFailed) << where << ": " << driven.error;
                    EXPECT_EQ(driven.error.find("qm-simrun: The project stops here: Task 1 would be delayed"), 0u)
                        << where << ": " << driven.error;
                } else {
                    EXPECT_EQ(driven.status, simrun::Success) << where << ": " << driven.error;
                }
            }
        }
}

}  // namespace
}  // namespace qm
