#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "conditions/ShellServices.h"
#include "platform/headless/ScriptedPrompter.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "runtime/Platform.h"
#include "runtime/RandomSource.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "shell/SessionFile.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RaisedError.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Resources.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/Worker.h"
#include "workforce/WorkerConference.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

// Fails to play a script while `fail` is set, noting the day it was asked on.
class FailingShell : public ShellServices {
public:
    void PlayScript(const std::string& name) override {
        askedOnDay = CurrentProject()->CalendarTime();
        if (fail) Raise(ErrorNumber::FileAccessError, "Shell", "The script " + name + " could not be played.");
    }
    bool fail = true;
    int16_t askedOnDay = -1;
};

// Asks the learner on Tuesday of week 2, which reads the rule's texts from the scenario database.
const char* const kWeek2Question =
    "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1, Title, Message, ResponsePrompt1) "
    "VALUES (31, 0, 0, 'WEEKNUMBER() = 2 AND DAYOFWEEK() = 2', 'SETDIFFICULTY(DIFFICULTY())', 'Status', "
    "'How is it going?', 'Well');\n";

// The fixture scenario with tests/fixtures/failing-rule.sql and a question in week 2, run as the
// program runs it: every rule enabled, Randomize on (so a retried week draws as the first try
// did), the random source seeded, and the failing shell installed. A warning for Dana O'Neil on
// Monday of week 1 is rated when it is held, and the rating works on in the weeks after. Task 1
// has more hours worked than the session file's 32767, and week 1 ends with more than that on it
// in the week (EndWeek1). `moreRules` are further rows of table Conditions.
class ScriptedRuleRun {
public:
    explicit ScriptedRuleRun(const std::string& moreRules = {}) {
        Platform().settingsStore = &store;
        Platform().prompter = &prompter;
        InstallSqliteScenarioDatabase();
        const std::string question = test::TestTempDir() + "/week2-question.sql";
        std::ofstream(question) << kWeek2Question << moreRules;
        database = test::BuildScenario("failing-rule.db",
                                       {"tests/fixtures/fixture.sql", "tests/fixtures/failing-rule.sql", question});
        SaveAppRegKeyValue("Database", database);
        settings->SetRandomize(true);
        SetCurrentSettings(settings);
        SetCurrentProject(project);
        project->Load();
        Random().Seed(1);
        project->Item("1")->SetTotalHoursWorked(40000);
        InstallShellServices(&shell);
        auto warning = std::make_shared<WorkerConference>();
        warning->SetResourceName("Dana O'Neil");
        warning->SetTopic(Variant("Productivity"));
        warning->SetDuration(Variant("1 hour"));
        warning->SetFeedback(Variant("Warn"));
        const auto& history = *project->MeetingHistory();
        history.Item(history.Count())->GetConferences(1)->Add(warning);
    }
    ~ScriptedRuleRun() {
        InstallShellServices(nullptr);
        SetCurrentProject(nullptr);
        SetCurrentSettings(nullptr);
    }
    ScriptedRuleRun(const ScriptedRuleRun&) = delete;
    ScriptedRuleRun& operator=(const ScriptedRuleRun&) = delete;

    // The session file as the program would save it now.
    Bytes Session() const {
        const std::string path = test::TestTempDir() + "/week-undo.qlf";
        EXPECT_TRUE(WriteSessionFile(path, *settings, *project, "history"));
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // How many message boxes with this title the learner was shown.
    size_t Boxes(const std::string& title) const {
        size_t boxes = 0;
        for (const auto& question : prompter.Questions()) boxes += question.title == title;
        return boxes;
    }

    // What the session file leaves out: every conference's rating, every worker's motivation
    // and knowledge of the day, every task's hour counts past 32767.
    std::string Unsaved() const {
        std::ostringstream out;
        out.precision(17);
        for (const auto& task : *project) out << task->TotalHoursWorked() << ' ' << task->WeeklyHoursWorked() << ' ';
        for (const auto& week : *project->MeetingHistory())
            for (int32_t weekday = 1; weekday <= 5; ++weekday)
                for (const auto& conference : *week->GetConferences(weekday)) out << conference->Appropriate() << ' ';
        for (const auto& worker : *project->Resources())
            out << worker->WrkMdlMotivation() << ' ' << worker->WrkMdlProjectKnowledge() << ' ';
        return out.str();
    }

    test::PlatformScope platform;
    test::MemorySettingsStore store;
    ScriptedPrompter prompter;
    FailingShell shell;
    std::string database;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>();
    std::shared_ptr<Project> project = std::make_shared<Project>();
};

constexpr int kWeeks = 6;

void EndWeek1(ScriptedRuleRun& run) {
    run.project->RunWeek();
    run.project->Item("1")->SetWeeklyHoursWorked(40000);
}

// A week that fails is undone; run again, it and the weeks after end byte for byte as a run
// in which it never failed, the values the session file leaves out included.
struct FailedWeek {
    const char* name;
    const char* description;  // a part of the failure's description
    std::function<void(ScriptedRuleRun&)> breakIt;
    std::function<void(ScriptedRuleRun&)> mendIt;
};

class WeekUndo : public ::testing::TestWithParam<FailedWeek> {};

TEST_P(WeekUndo, LeavesTheSessionAsBeforeTheWeekAndTheRetryEndsAsTheStraightRun) {
    const FailedWeek& c = GetParam();
    std::vector<Bytes> straightSessions;
    std::vector<std::string> straightUnsaved;
    {
        ScriptedRuleRun straight;
        straight.shell.fail = false;
        for (int week = 0; week < kWeeks; ++week) {
            if (week == 0) EndWeek1(straight);
            else straight.project->RunWeek();
            straightSessions.push_back(straight.Session());
            straightUnsaved.push_back(straight.Unsaved());
        }
    }

    ScriptedRuleRun run;
    run.shell.fail = false;
    EndWeek1(run);
    const Bytes beforeWeek2 = run.Session();
    const std::string unsavedBeforeWeek2 = run.Unsaved();
    const uint32_t randomState = Random().State();
    int redraws = 0;
    run.project->Events().ScopeChange.Connect([&] { ++redraws; });

    c.breakIt(run);
    std::string description;
    EXPECT_NE(test::ErrorOf([&] { run.project->RunWeek(); }, &description), 0);
    EXPECT_NE(description.find(c.description), std::string::npos) << description;
    EXPECT_NE(description.find("The week was not run"), std::string::npos) << description;
    EXPECT_TRUE(run.Session() == beforeWeek2) << "the session is byte for byte as before the week";
    EXPECT_EQ(run.Unsaved(), unsavedBeforeWeek2);
    EXPECT_EQ(Random().State(), randomState);
    EXPECT_FALSE(run.project->IsRunning());
    EXPECT_EQ(redraws, 1);

    // Retried, the week and those after run as if it had never failed.
    c.mendIt(run);
    for (int week = 1; week < kWeeks; ++week) {
        run.project->RunWeek();
        EXPECT_TRUE(run.Session() == straightSessions[static_cast<size_t>(week)]) << "week " << week + 1;
        EXPECT_EQ(run.Unsaved(), straightUnsaved[static_cast<size_t>(week)]) << "week " << week + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WeekUndo,
    ::testing::Values(
        // The rule fails on Wednesday, after two days were run and paid.
        FailedWeek{"script_fails_mid_week", "The script WEEK2.SCR could not be played.",
                   [](ScriptedRuleRun& run) { run.shell.fail = true; },
                   [](ScriptedRuleRun& run) {
                       EXPECT_EQ(run.shell.askedOnDay, 7);
                       run.shell.fail = false;
                   }},
        // The question on Tuesday finds no database; it is back for the retry.
        FailedWeek{"database_moved_away", "failing-rule.db",
                   [](ScriptedRuleRun& run) {
                       std::filesystem::rename(run.database, run.database + ".away");
                   },
                   [](ScriptedRuleRun& run) {
                       std::filesystem::rename(run.database + ".away", run.database);
                   }}),
    [](const ::testing::TestParamInfo<FailedWeek>& info) { return std::string(info.param.name); });

// A trigger that fails every day: its evaluation error is shown once, on Monday of week 1.
const char* const kFailingTrigger =
    "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1) "
    "VALUES (32, 0, 1, 'DAYOFWEEK() DAYOFWEEK()', 'SETDIFFICULTY(DIFFICULTY())');\n";

// The undo puts back what the week changed of the rules themselves, which the project keeps:
// the box a rule had shown before the week stays shown, through the undone week and its retry.
TEST(WeekUndoOfRules, PutsBackTheRulesStatesAndKeepsTheRulesThemselves) {
    ScriptedRuleRun run(kFailingTrigger);
    auto errorBoxes = [&run] { return run.Boxes("Trigger Evaluation Error"); };
    run.shell.fail = false;
    run.project->RunWeek();
    ASSERT_EQ(errorBoxes(), 1u);
    const auto& rules = *run.project->Conditions();
    const Condition* firstRule = rules.Item(1).get();
    const Condition* lastRule = rules.Item(rules.Count()).get();

    run.shell.fail = true;
    EXPECT_NE(test::ErrorOf([&] { run.project->RunWeek(); }), 0);
    const auto& undone = *run.project->Conditions();
    EXPECT_EQ(undone.Item(1).get(), firstRule);
    EXPECT_EQ(undone.Item(undone.Count()).get(), lastRule);
    EXPECT_EQ(run.project->FiredConditions()->Count(), 0) << "the rule fired on Tuesday is back among the rules to test";

    run.shell.fail = false;
    run.project->RunWeek();
    EXPECT_EQ(errorBoxes(), 1u);
}

// Rules of week 2 that act before the week fails on Wednesday: on Monday one adds a worker, a
// task and a reference; on Tuesday one binds a worker through ANY, one is answered with its
// second response, one asks after those two (HASFIRED, RESPONSE, ACTIVEENTITY) and one's action
// fails, showing its evaluation error.
const char* const kRulesBeforeTheFailure =
    "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1, ResponseAction2, Title, Message, "
    "ResponsePrompt1, ResponsePrompt2) VALUES "
    "(40, 0, 1, 'WEEKNUMBER() = 2 AND DAYOFWEEK() = 1', "
    "'ADDRESOURCE(''Mei Chen''); ADDTASK(7); ADDREFERENCE(''SecurityMemo'')', NULL, NULL, NULL, NULL, NULL), "
    "(41, 0, 1, 'WEEKNUMBER() = 2 AND DAYOFWEEK() = 2 AND MORALE(ANY) > 0', 'SETDIFFICULTY(DIFFICULTY())', NULL, "
    "NULL, NULL, NULL, NULL), "
    "(42, 0, 0, 'WEEKNUMBER() = 2 AND DAYOFWEEK() = 2', 'SETDIFFICULTY(DIFFICULTY())', "
    "'SETDIFFICULTY(DIFFICULTY() + 1)', 'Pace', 'Keep the pace?', 'Keep it', 'Raise it'), "
    "(43, 0, 1, 'HASFIRED(42, 0) AND RESPONSE(42) = 2 AND ACTIVEENTITY(41)', 'SETDIFFICULTY(DIFFICULTY())', NULL, "
    "NULL, NULL, NULL, NULL), "
    "(44, 0, 1, 'WEEKNUMBER() = 2 AND DAYOFWEEK() = 2', 'SETDIFFICULTY(DIFFICULTY() / 0)', NULL, NULL, NULL, NULL, "
    "NULL);\n";

// The answers of every try of week 2: the question of Tuesday, then the pace's second response.
void AnswerWeek2(ScriptedRuleRun& run) {
    run.prompter.AnswerCondition({1, true});
    run.prompter.AnswerCondition({2, true});
}

// The undo puts back what the rules that fired in the failed week had changed of themselves (the
// worker bound, the response chosen, the day fired, the error box shown) and what they added,
// twice in a row; the retry then ends every week as the straight run did, and the action's error
// box, first shown in the failed week, is shown again in each try.
TEST(WeekUndoOfRules, PutsBackRulesThatFiredBoundAnsweredAndAddedBeforeTheWeekFailed) {
    std::vector<Bytes> straightSessions;
    std::vector<std::string> straightUnsaved;
    {
        ScriptedRuleRun straight(kRulesBeforeTheFailure);
        straight.shell.fail = false;
        AnswerWeek2(straight);
        for (int week = 0; week < kWeeks; ++week) {
            straight.project->RunWeek();
            straightSessions.push_back(straight.Session());
            straightUnsaved.push_back(straight.Unsaved());
        }
        ASSERT_EQ(straight.Boxes("Response Action Evaluation Error"), 1u);
    }

    ScriptedRuleRun run(kRulesBeforeTheFailure);
    run.shell.fail = false;
    run.project->RunWeek();
    run.shell.fail = true;
    for (size_t attempt = 1; attempt <= 2; ++attempt) {
        AnswerWeek2(run);
        EXPECT_NE(test::ErrorOf([&] { run.project->RunWeek(); }), 0);
        EXPECT_EQ(run.Boxes("Response Action Evaluation Error"), attempt) << "the rules of Tuesday ran";
        EXPECT_TRUE(run.Session() == straightSessions[0]) << "undone " << attempt << " times";
        EXPECT_EQ(run.Unsaved(), straightUnsaved[0]) << "undone " << attempt << " times";
    }

    run.shell.fail = false;
    AnswerWeek2(run);
    for (int week = 1; week < kWeeks; ++week) {
        run.project->RunWeek();
        EXPECT_TRUE(run.Session() == straightSessions[static_cast<size_t>(week)]) << "week " << week + 1;
        EXPECT_EQ(run.Unsaved(), straightUnsaved[static_cast<size_t>(week)]) << "week " << week + 1;
    }
    EXPECT_EQ(run.Boxes("Response Action Evaluation Error"), 3u);
}

}  // namespace
}  // namespace qm
