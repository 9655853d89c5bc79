/*
 * Checks the qm-simrun driver both from outside and from inside. Most tests start the driver
 * binary through the shell with quoted arguments, standard output discarded and standard error
 * kept in a temporary file. They judge it by its exit status, that error text and the JSON, status
 * and session files it writes: 2 for a bad command line, 3 for input it cannot use, 1 for a
 * project left incomplete or stopped, and 0 otherwise. The last two tests drive a SimRun object
 * and a SimRunPrompter in-process, so a run can be reseeded between weeks and each answer checked.
 * Scenarios are built into temporary databases, and the full-plan one is built once and shared.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interaction/StakeholderInteractionChecks.h"
#include "interaction/StakeholderInteractions.h"
#include "runtime/RandomSource.h"
#include "shell/SessionFile.h"
#include "shell/ui/AdminPassword.h"
#include "tests/simrun/JsonValue.h"
#include "tests/simrun/SimRun.h"
#include "tests/simrun/SimRunPrompter.h"
#include "tests/simrun/SimRunReport.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm::simrun {
namespace {

struct Outcome {
    // Stays -1 when the driver did not exit normally, for example when a signal ended it, so such
    // a run never matches an expected status.
    int status = -1;
    std::string error;  // what the driver wrote to standard error
};

// Single-quotes a word for the shell: each quote inside becomes '\'' (close, escaped quote,
// reopen), so O'Neil reaches the driver unchanged and an empty text still arrives as one empty
// argument.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadFile(const std::string& path) {
    // Binary mode gives the bytes back as written, including the zero bytes the status text holds
    // as week marks.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete on disk
// before the driver starts.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string TempPath(const std::string& name) { return test::TestTempDir() + "/" + name; }

Outcome SimRun(const std::vector<std::string>& arguments) {
    const std::string errors = TempPath("stderr.txt");
    std::string command = Quoted(QM_SIMRUN);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    // Input from /dev/null gives anything that reads standard input end of file instead of a wait.
    // Every call writes standard error to the same file, so each outcome holds only its own run's
    // text.
    command += " >/dev/null 2>" + Quoted(errors) + " </dev/null";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.error = ReadFile(errors);
    return outcome;
}

// The driver's answer to bad input or a run that fails: the status and exactly one line on
// standard error.
void ExpectRefused(const std::vector<std::string>& arguments, int status, const std::string& mentions) {
    std::string shown;
    for (const auto& argument : arguments) shown += argument + " ";
    const Outcome outcome = SimRun(arguments);
    EXPECT_EQ(outcome.status, status) << shown << "\n" << outcome.error;
    ASSERT_FALSE(outcome.error.empty()) << shown;
    // The only newline must be the last character: exactly one line, ended by a newline.
    EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << shown << "\n" << outcome.error;
    EXPECT_NE(outcome.error.find(mentions), std::string::npos) << shown << "\n" << outcome.error;
}

JsonValue ReadJson(const std::string& path) { return ParseJson(ReadFile(path)); }

// Member names as ObjectMembers lists them; the tests compare them with expected lists in order,
// so order is checked too.
std::vector<std::string> Keys(const JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& member : object.ObjectMembers()) keys.push_back(member.first);
    return keys;
}

TEST(SimRunDriver, RefusesABadCommandLineWithStatus2) {
    const std::string db = test::FixtureDatabasePath();
    struct Case {
        std::vector<std::string> arguments;
        std::string mentions;
    };
    // A value past the range of a 32-bit count, two limits that exclude each other, a repeated
    // option and an empty --json path are refused just like unknown options and bad numbers. Each
    // message must name what was wrong.
    const std::vector<Case> cases = {
        {{}, "--db"},
        {{"--weeks", "1"}, "--db"},
        {{"--db"}, "--db needs a value"},
        {{"--db", db, "--frobnicate"}, "--frobnicate"},
        {{"--db", db, "--weeks", "-1"}, "--weeks"},
        {{"--db", db, "--weeks", "two"}, "--weeks"},
        {{"--db", db, "--weeks", "99999999999"}, "--weeks"},
        {{"--db", db, "--weeks", "2", "--until-complete"}, "exclude"},
        {{"--db", db, "--weeks", "2", "--weeks", "3"}, "twice"},
        {{"--db", db, "--randomize", "maybe"}, "--randomize"},
        {{"--db", db, "--answer", "4"}, "--answer"},
        {{"--db", db, "--answer", "middle"}, "--answer"},
        {{"--db", db, "--seed", "-5"}, "--seed"},
        {{"--db", db, "--json", ""}, "--json"},
    };
    for (const Case& c : cases) ExpectRefused(c.arguments, 2, c.mentions);
}

TEST(SimRunDriver, RefusesBadInputWithStatus3) {
    const std::string db = test::FixtureDatabasePath();
    const std::string notADatabase = TempPath("not-a-database.db");
    WriteFile(notADatabase, "this is not a database\n");
    const std::string damagedSession = TempPath("damaged.qlf");
    // The text holds zero bytes, so its length is given explicitly; built from the literal alone,
    // the string would stop at the first zero byte.
    WriteFile(damagedSession, std::string("\x0b\0\0\0AppSettings\x07garbage", 23));
    const std::string emptySession = TempPath("empty.qlf");
    WriteFile(emptySession, "");
    struct Staff {
        std::string json;
        std::string mentions;
    };
    // Each staff file must be refused with status 3 and a message naming the fault. The cases are
    // truncated JSON, a wrong top level, unknown workers or tasks, overtime out of range or not
    // whole, too many tasks, ids not given as strings, an unknown member, a week plan with a bad
    // week or other members beside it, and 100000 levels of nesting.
    const std::vector<Staff> staff = {
        {"{\"Dana O'Neil\": {\"tasks\": [\"1\"], \"overtime\": 0", "not JSON"},
        {"[]", "must be an object"},
        {"{\"Nobody\": {\"tasks\": [\"1\"], \"overtime\": 0}}", "Nobody"},
        {"{\"Dana O'Neil\": {\"tasks\": [\"1\", \"99\"], \"overtime\": 0}}", "99"},
        {"{\"Dana O'Neil\": {\"tasks\": [\"1\"], \"overtime\": 21}}", "overtime"},
        {"{\"Dana O'Neil\": {\"tasks\": [\"1\"], \"overtime\": -1}}", "overtime"},
        {"{\"Dana O'Neil\": {\"tasks\": [\"1\"], \"overtime\": 2.5}}", "overtime"},
        {"{\"Dana O'Neil\": {\"tasks\": [\"1\", \"2\", \"3\", \"4\"]}}", "at most 3"},
        {"{\"Dana O'Neil\": {\"tasks\": [1]}}", "task ids"},
        {"{\"Dana O'Neil\": {\"task\": [\"1\"]}}", "unknown member"},
        {"{\"weeks\": {\"0\": {}}}", "week"},
        {"{\"weeks\": {\"1\": {}}, \"Ada\": {}}", "only member"},
        {"{\"weeks\": {\"1\": {\"Nobody\": {}}}}", "Nobody"},
        {std::string(100000, '[') + std::string(100000, ']'), "nesting"},
    };
    // Missing or unreadable database and session files are refused, and the message names the
    // path.
    ExpectRefused({"--db", TempPath("missing.db"), "--weeks", "0"}, 3, "missing.db");
    ExpectRefused({"--db", notADatabase, "--weeks", "0"}, 3, "not-a-database.db");
    ExpectRefused({"--db", db, "--open", TempPath("missing.qlf"), "--weeks", "0"}, 3, "missing.qlf");
    ExpectRefused({"--db", db, "--open", damagedSession, "--weeks", "0"}, 3, "damaged.qlf");
    ExpectRefused({"--db", db, "--open", emptySession, "--weeks", "0"}, 3, "empty.qlf");
    const std::string whole = TempPath("whole.qlf");
    // A real one-week session, used below both to check that a read-only file is left alone and as
    // the source of truncated copies.
    ASSERT_EQ(SimRun({"--db", db, "--weeks", "1", "--save", whole}).status, 0);
    const std::string bytes = ReadFile(whole);
    // A read-only session is the user's to keep: saving over it is refused and leaves it as it was.
    ASSERT_EQ(::chmod(whole.c_str(), 0444), 0);
    const Outcome readOnly = SimRun({"--db", db, "--weeks", "0", "--save", whole});
    EXPECT_EQ(readOnly.status, 3);
    EXPECT_NE(readOnly.error.find("File Error: '" + whole + "' is read-only, so the save does not replace it."),
              std::string::npos)
        << readOnly.error;
    EXPECT_EQ(ReadFile(whole), bytes);
    const std::string truncated = TempPath("truncated.qlf");
    // Copies cut to a third, a half and one byte short of the whole must each be refused, naming
    // the file.
    for (size_t length : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        WriteFile(truncated, bytes.substr(0, length));
        ExpectRefused({"--db", db, "--open", truncated, "--weeks", "1"}, 3, "truncated.qlf");
    }
    // The output folder does not exist, so writing the report fails and the message names the
    // file.
    ExpectRefused({"--db", db, "--weeks", "0", "--json", TempPath("no-such-folder/out.json")}, 3, "out.json");
    const std::string staffFile = TempPath("staff.json");
    for (const Staff& s : staff) {
        WriteFile(staffFile, s.json);
        ExpectRefused({"--db", db, "--weeks", "1", "--staff", staffFile}, 3, s.mentions);
    }
    ExpectRefused({"--db", db, "--weeks", "0", "--staff", TempPath("no-staff.json")}, 3, "no-staff.json");
}

TEST(SimRunDriver, ZeroWeeksWritesTheStartingSession) {
    const std::string db = test::FixtureDatabasePath();
    const std::string json = TempPath("start.json");
    const std::string status = TempPath("start.txt");
    const std::string saved = TempPath("start.qlf");
    const Outcome outcome = SimRun({"--db", db, "--weeks", "0", "--json", json, "--status", status, "--save", saved});
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    EXPECT_EQ(outcome.error, "");

    // The keys are compared exactly and in order, which also shows that a run that did not stop
    // writes no "stopped" key.
    const JsonValue result = ReadJson(json);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"weeks", "tasks", "workers", "fired", "errors", "complete"}));
    ASSERT_EQ(result.Find("weeks")->Elements().size(), 1u) << "day 0 only";
    const JsonValue& day0 = result.Find("weeks")->Elements()[0];
    EXPECT_EQ(Keys(day0), (std::vector<std::string>{"CalendarTime", "Cost", "QPI", "EarnedValue", "FinishEstimate",
                                                   "FinalCostEstimate", "CumulativeCost", "BudgetedCost", "Defects"}));
    EXPECT_EQ(day0.Find("CalendarTime")->Number(), 0);
    EXPECT_EQ(Keys(*day0.Find("Defects")), (std::vector<std::string>{"Project", "Code"}));
    std::vector<std::string> ids;
    for (const JsonValue& task : result.Find("tasks")->Elements()) {
        ids.push_back(task.Find("Id")->String());
        EXPECT_EQ(Keys(task), (std::vector<std::string>{"Id", "Name", "State", "EarlyStartDay", "EarlyFinishDay",
                                                       "LateStartDay", "LateFinishDay", "Float", "PercentComplete"}));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"})) << "task 7 is deferred";
    std::vector<std::string> names;
    for (const JsonValue& worker : result.Find("workers")->Elements()) {
        names.push_back(worker.Find("Name")->String());
        EXPECT_EQ(Keys(worker),
                  (std::vector<std::string>{"Name", "Status", "Morale", "Energy", "Motivation", "ProjectKnowledge"}));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Dana O'Neil", "Raj Patel"}));
    EXPECT_TRUE(result.Find("fired")->Elements().empty());
    EXPECT_TRUE(result.Find("errors")->Elements().empty());
    EXPECT_FALSE(result.Find("complete")->Boolean());
    // No week ran, so the status text is empty.
    EXPECT_EQ(ReadFile(status), "");

    // Opening the saved session and saving it again gives the same bytes, and the same results.
    const std::string again = TempPath("again.qlf");
    const std::string againJson = TempPath("again.json");
    ASSERT_EQ(SimRun({"--db", db, "--open", saved, "--weeks", "0", "--save", again, "--json", againJson}).status, 0);
    EXPECT_EQ(ReadFile(again), ReadFile(saved));
    EXPECT_EQ(ReadFile(againJson), ReadFile(json));
}

// Contacts stored in a saved session, as the stakeholder window stores them, are run by the
// driver's week on that session, which then starts the next week empty.
TEST(SimRunDriver, AnOpenedSessionRunsItsStakeholderContacts) {
    using Kind = StakeholderInteraction::Kind;
    const std::string db = test::FixtureDatabasePath();
    const std::string start = TempPath("contacts-start.qlf");
    ASSERT_EQ(SimRun({"--db", db, "--weeks", "0", "--save", start}).status, 0);
    const std::string planned = TempPath("contacts-planned.qlf");
    {
        // The fixture and the session live only in this block, so they are gone before the driver
        // runs on the written file.
        test::RunFixture f;
        const std::optional<SessionContents> session = ReadSessionFile(start);
        ASSERT_TRUE(session);
        StakeholderChoices choices;
        choices.At(3, Kind::StatusReport).Ticked = true;
        choices.At(1, Kind::Meeting) = {true, 2, "", -1};
        choices.At(4, Kind::Education) = {true, -1, "", 0};
        const auto week = GetInteractions(choices);
        ASSERT_TRUE(ValidateInteractions(*session->project, *week));
        // Puts the ticked contacts into the project's current week, so the written session holds
        // them as a planned week.
        ReplaceCurrentWeek(*session->project, week);
        ASSERT_TRUE(WriteSessionFile(planned, *session->settings, *session->project, session->history));
    }
    const std::string status = TempPath("contacts.txt");
    const std::string ran = TempPath("contacts-ran.qlf");
    ASSERT_EQ(SimRun({"--db", db, "--open", planned, "--weeks", "1", "--status", status, "--save", ran}).status, 0);
    const std::string text = ReadFile(status);
    for (const char* line : {"A project status report was sent to the project users.",
                             "A meeting was held with the customer on Wednesday.",
                             "Training on 'Defining the Product' was conducted for the project subcontractors."})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    test::RunFixture f;
    const std::optional<SessionContents> after = ReadSessionFile(ran);
    ASSERT_TRUE(after);
    auto history = after->project->StakeholderHistory();
    // Two weeks of history: the week just run with its three contacts, and the new week it
    // started, still empty.
    ASSERT_EQ(history->Count(), 2);
    EXPECT_EQ(history->Item(1)->Count(), 3);
    EXPECT_EQ(history->Item(2)->Count(), 0);
}

// A session file of an older installation holds the password in clear text; the driver keeps
// it as its digest, as the program does, so the clear text is not written again.
TEST(SimRunDriver, AClearTextPasswordIsSavedAsItsDigest) {
    const std::string db = test::FixtureDatabasePath();
    const std::string start = TempPath("password-start.qlf");
    ASSERT_EQ(SimRun({"--db", db, "--weeks", "0", "--save", start}).status, 0);
    const std::string older = TempPath("password-older.qlf");
    {
        test::RunFixture f;
        const std::optional<SessionContents> session = ReadSessionFile(start);
        ASSERT_TRUE(session);
        session->settings->SetPassword("orchid");
        ASSERT_TRUE(WriteSessionFile(older, *session->settings, *session->project, session->history));
    }
    // The clear text must really be in the older file, or its absence after the save would prove
    // nothing.
    ASSERT_NE(ReadFile(older).find("orchid"), std::string::npos);

    const std::string saved = TempPath("password-saved.qlf");
    ASSERT_EQ(SimRun({"--db", db, "--open", older, "--weeks", "0", "--save", saved}).status, 0);
    EXPECT_EQ(ReadFile(saved).find("orchid"), std::string::npos);
    test::RunFixture f;
    const std::optional<SessionContents> reopened = ReadSessionFile(saved);
    ASSERT_TRUE(reopened);
    // Only the digest is stored, so the check goes through PasswordMatches rather than comparing
    // texts.
    EXPECT_TRUE(PasswordMatches(reopened->settings->Password(), "orchid")) << reopened->settings->Password();
}

// The fixture with resource-plan actions for every task, so the autopilot can finish it.
std::string FullPlanScenario() {
    // A function-local static, so the scenario is built once per test process on first use and
    // shared by every caller.
    static const std::string path =
        test::BuildScenario("full-plan.db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql"});
    return path;
}

// The ids in the order the status text reports them completed.
std::vector<std::string> CompletionOrder(const std::string& history) {
    std::vector<std::string> ids;
    const std::string marker = "Task ";
    // Each search starts one past the last match, so the same marker is not found again.
    for (size_t at = history.find(marker); at != std::string::npos; at = history.find(marker, at + 1)) {
        const size_t end = history.find(" completed on ", at);
        // A match counts only when " completed on " follows within 12 characters on the same line.
        // For "Task 3 completed on day 40", end is at + 6, and 6 < 12 gives the id "3". A last
        // line without a newline still passes, since find then returns npos, which is greater than
        // any end.
        if (end != std::string::npos && end - at < 12 && history.find('\n', at) > end)
            ids.push_back(history.substr(at + marker.size(), end - at - marker.size()));
    }
    return ids;
}

TEST(SimRunDriver, TheAutopilotTakesTheProjectToCompletion) {
    const std::string json = TempPath("full.json");
    const std::string status = TempPath("full.txt");
    const Outcome outcome = SimRun({"--db", FullPlanScenario(), "--autopilot", "--randomize", "off", "--seed", "1",
                                    "--until-complete", "--json", json, "--status", status});
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    const JsonValue result = ReadJson(json);
    EXPECT_TRUE(result.Find("complete")->Boolean());
    for (const JsonValue& task : result.Find("tasks")->Elements())
        EXPECT_EQ(task.Find("State")->Number(), 4) << task.Find("Id")->String();

    const auto& weeks = result.Find("weeks")->Elements();
    const std::string history = ReadFile(status);
    // The status text holds one zero byte for each week run, so with the day-0 element the week
    // array has one element more than there are marks.
    const auto marks = std::count(history.begin(), history.end(), '\0');
    EXPECT_EQ(static_cast<size_t>(marks) + 1, weeks.size()) << "one element a week after day 0, one mark a week";
    // The last element is left out: the project can end mid-week, and its CalendarTime is then cut
    // to the project's calendar instead of being 5 days on.
    for (size_t i = 1; i + 1 < weeks.size(); ++i)
        EXPECT_EQ(weeks[i].Find("CalendarTime")->Number() - weeks[i - 1].Find("CalendarTime")->Number(), 5) << i;

    const std::vector<std::string> order = CompletionOrder(history);
    ASSERT_EQ(order.size(), 7u) << "with the security review that condition 1 adds\n" << history;
    // An id missing from the order gets position order.size(), past every id that was found.
    auto position = [&](const std::string& id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    // Each pair names a task that must be reported completed before the other.
    for (auto [before, after] : std::vector<std::pair<const char*, const char*>>{
             {"1", "2"}, {"2", "3"}, {"2", "4"}, {"3", "5"}, {"4", "5"}, {"5", "6"}, {"3", "7"}, {"7", "6"}})
        EXPECT_LT(position(before), position(after)) << before << " before " << after;

    // The same run again gives the same results.
    const std::string again = TempPath("full-again.json");
    // The rerun writes no status file and takes no --until-complete, yet its JSON must match byte
    // for byte.
    ASSERT_EQ(SimRun({"--db", FullPlanScenario(), "--autopilot", "--randomize", "off", "--seed", "1", "--json", again})
                  .status,
              0);
    EXPECT_EQ(ReadFile(again), ReadFile(json));
}

TEST(SimRunDriver, AnswersTheConditionDialogsAsAsked) {
    // Condition 1 asks in week 3 whether to add the security review (task 7): yes first, no last.
    for (auto [answer, added] : std::vector<std::pair<const char*, bool>>{{"first", true}, {"1", true}, {"last", false},
                                                                         {"2", false}, {"3", false}}) {
        const std::string json = TempPath("answered.json");
        // Each answer runs the same three weeks from scratch into the same JSON file. Condition 1
        // must lead the fired list every time, and only the task it may add changes the task
        // count.
        const Outcome outcome = SimRun({"--db", FullPlanScenario(), "--autopilot", "--randomize", "off", "--seed", "1",
                                        "--weeks", "3", "--answer", answer, "--json", json});
        ASSERT_EQ(outcome.status, 0) << outcome.error;
        const JsonValue result = ReadJson(json);
        ASSERT_FALSE(result.Find("fired")->Elements().empty()) << answer;
        EXPECT_EQ(result.Find("fired")->Elements()[0].Number(), 1) << answer;
        EXPECT_EQ(result.Find("tasks")->Elements().size(), added ? 7u : 6u) << answer;
    }
}

// Rules that do not parse, or fail when evaluated, never fire and run none of their built-ins:
// the run goes exactly as without them. Each error box is one line on standard error and one
// entry of "errors".
TEST(SimRunDriver, BrokenRulesNeverFireAndEveryErrorIsReported) {
    const std::string broken =
        test::BuildScenario("broken-rules.db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql",
                                                "tests/fixtures/broken-rules.sql"});
    auto run = [](const std::string& db, const std::string& json) {
        return SimRun({"--db", db, "--autopilot", "--randomize", "off", "--seed", "1", "--weeks", "4", "--json", json});
    };
    const std::string plainJson = TempPath("plain.json");
    const std::string brokenJson = TempPath("broken.json");
    ASSERT_EQ(run(FullPlanScenario(), plainJson).status, 0);
    const Outcome outcome = run(broken, brokenJson);
    ASSERT_EQ(outcome.status, 0) << outcome.error;

    // "weeks", "tasks", "workers" and "fired" come before "errors" and are the same.
    auto beforeErrors = [](const std::string& text) { return text.substr(0, text.find("\"errors\"")); };
    EXPECT_EQ(beforeErrors(ReadFile(brokenJson)), beforeErrors(ReadFile(plainJson)));
    const JsonValue result = ReadJson(brokenJson);
    ASSERT_FALSE(result.Find("fired")->Elements().empty()) << "rule 1 fires in week 3";

    struct Expected { int rule; const char* title; int week; };
    // The syntax errors come while the scenario loads, outside any week, so their week is 0; the
    // evaluation error comes in week 1.
    const Expected expected[] = {
        {40, "Trigger Syntax Error", 0}, {41, "Response Action Syntax Error", 0}, {42, "Trigger Syntax Error", 0},
        {43, "Trigger Syntax Error", 0}, {44, "Trigger Syntax Error", 0},         {45, "Response Action Syntax Error", 0},
        {46, "Trigger Evaluation Error", 1},
    };
    const auto& errors = result.Find("errors")->Elements();
    ASSERT_EQ(errors.size(), std::size(expected));
    // Standard error is read line by line alongside the JSON entries, so the i-th line must belong
    // to the i-th error. The check after the loop makes sure no further line follows.
    std::istringstream lines(outcome.error);
    for (size_t i = 0; i < errors.size(); ++i) {
        const JsonValue& error = errors[i];
        const std::string rule = "Condition Id: " + std::to_string(expected[i].rule) + " ";
        EXPECT_EQ(Keys(error), (std::vector<std::string>{"title", "text", "week", "day"}));
        EXPECT_EQ(error.Find("title")->String(), expected[i].title) << rule;
        EXPECT_NE(error.Find("text")->String().find(rule), std::string::npos) << error.Find("text")->String();
        EXPECT_EQ(error.Find("week")->Number(), expected[i].week) << rule;
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << outcome.error;
        EXPECT_NE(line.find(std::string(expected[i].title) + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(rule), std::string::npos) << line;
    }
    EXPECT_EQ(errors.back().Find("day")->Number(), 0) << "the first daily pass of week 1";
    EXPECT_NE(outcome.error.find("week 1, day 0: Trigger Evaluation Error: Evaluation of Condition Id: 46"),
              std::string::npos)
        << outcome.error;
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << extra;
}

TEST(SimRunDriver, ARunTimeFaultInARuleIsThatRulesErrorAndTheWeeksRunOn) {
    const std::string rule = TempPath("failing-rule.sql");
    // A text where the conjunction wants a number: a type mismatch in the first daily pass.
    WriteFile(rule, "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\") VALUES (47, 0, 1, '''X'' AND 1');");
    const std::string db = test::BuildScenario("failing-rule.db", {"tests/fixtures/fixture.sql", rule});
    const std::string json = TempPath("failing.json");
    const Outcome outcome = SimRun({"--db", db, "--weeks", "2", "--json", json});
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    // The whole of standard error is this one line: the driver's name, the week and day, the box
    // title and its text.
    EXPECT_EQ(outcome.error,
              "qm-simrun: week 1, day 0: Trigger Evaluation Error: Evaluation of Condition Id: 47 resulted in an error. "
              "''X' AND 1' The operator AND stopped with run-time error 13: Type mismatch.\n");
    const JsonValue result = ReadJson(json);
    // The run goes on past the fault: day 0 and both weeks are reported.
    EXPECT_EQ(result.Find("weeks")->Elements().size(), 3u) << "the start and two weeks";
    const auto& errors = result.Find("errors")->Elements();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Find("title")->String(), "Trigger Evaluation Error");
}

// A damaged scenario's texts may hold any bytes: one that is no UTF-8 character would come back
// from a saved session as "?", so the load refuses it, naming the field, and no text of it
// reaches the JSON.
TEST(SimRunDriver, BytesOfAScenarioTextThatAreNoUtf8AreRefusedNamingTheField) {
    const std::string change = TempPath("bytes.sql");
    // A hex literal cast to TEXT puts raw bytes, unchanged, into task 1's name.
    WriteFile(change, "UPDATE Tasks SET Name = CAST(x'42616420C328FF' AS TEXT) WHERE Id = 1;");
    const std::string db = test::BuildScenario("bytes.db", {"tests/fixtures/fixture.sql", change});
    ExpectRefused({"--db", db, "--weeks", "0", "--json", TempPath("bytes.json")}, 3,
                  "Field Name of table Tasks, row 1: The text holds a byte that is no character of UTF-8 text, which a "
                  "session file cannot keep.");
}

TEST(SimRunDriver, GivesUpOnAProjectThatNeverCompletes) {
    const std::string json = TempPath("stalled.json");
    // With neither --weeks nor --until-complete given, the run gives up after 1000 weeks with
    // status 1, and the JSON is still written.
    ExpectRefused({"--db", test::BuildScenario("stalling.db", {"tests/fixtures/stalling.sql"}), "--json", json}, 1,
                  "not complete after 1000 weeks");
    const JsonValue result = ReadJson(json);
    EXPECT_FALSE(result.Find("complete")->Boolean());
    // The second task in the report is the one that never finishes.
    EXPECT_EQ(result.Find("tasks")->Elements()[1].Find("State")->Number(), 3) << "the forgotten task is still open";
}

// A project stopped at a limit is not complete: the run exits 1 with the reason on standard error
// and in the JSON.
TEST(SimRunDriver, AProjectStoppedAtALimitIsNotComplete) {
    const std::string change = TempPath("last-day.sql");
    // Task 6's duration is set so long that the run stops when task 6 would finish.
    WriteFile(change, "UPDATE Tasks SET Duration = 32727 WHERE Id = 6;");
    const std::string db = test::BuildScenario("last-day.db", {"tests/fixtures/fixture.sql", change});
    const std::string json = TempPath("last-day.json");
    ExpectRefused({"--db", db, "--autopilot", "--until-complete", "--json", json}, 1,
                  "The project stops here: Task 6 would finish on day");
    const JsonValue result = ReadJson(json);
    EXPECT_FALSE(result.Find("complete")->Boolean());
    ASSERT_NE(result.Find("stopped"), nullptr);
    // A find result of 0 means the reason begins with this text; the day it names is left
    // unchecked.
    EXPECT_EQ(result.Find("stopped")->String().find("The project stops here: Task 6 would finish on day"), 0u);
}

TEST(SimRunDriver, StaffsTheWorkersBeforeTheWeeksNamed) {
    const std::string db = test::FixtureDatabasePath();
    const std::string staff = TempPath("week2.json");
    // Only week 2 is staffed, so a run of one week never reaches it.
    WriteFile(staff, "{\"weeks\": {\"2\": {\"Raj Patel\": {\"tasks\": [\"1\", \"2\"], \"overtime\": 20}}}}");
    // Returns -1 when Raj Patel is not among the workers, so a missing worker fails both checks.
    auto rajAfter = [&](const std::string& weeks) {
        const std::string json = TempPath("staffed.json");
        const Outcome outcome = SimRun({"--db", db, "--weeks", weeks, "--staff", staff, "--json", json});
        EXPECT_EQ(outcome.status, 0) << outcome.error;
        const JsonValue result = ReadJson(json);
        for (const JsonValue& worker : result.Find("workers")->Elements())
            if (worker.Find("Name")->String() == "Raj Patel") return worker.Find("Status")->Number();
        return -1.0;
    };
    EXPECT_EQ(rajAfter("1"), 1) << "still in the pool after week 1";
    EXPECT_EQ(rajAfter("2"), 6) << "on the project from week 2";
}

// Three weeks, a save and an open, then a fourth week, is the same as four weeks straight
// through, the random source reseeded before week 4 in both.
TEST(SimRunSession, GoesOnFromASavedSessionAsIfNeverStopped) {
    SimRunOptions options;
    options.database = FullPlanScenario();
    options.autopilot = true;
    // Randomizing is off, and each seed is set by hand after Start, so both runs draw the same
    // numbers week for week.
    options.randomize = false;
    std::string straightHistory, straightReport;
    {
        // Each run lives in its own block, so it is destroyed before the next one starts.
        simrun::SimRun straight(options);
        straight.Start();
        Random().Seed(1);
        for (int week = 0; week < 3; ++week) straight.RunOneWeek();
        Random().Seed(7);
        straight.RunOneWeek();
        straightHistory = straight.History();
        straightReport = SimRunReport(straight.CurrentProject(), straight.IsComplete(), straight.Errors());
    }
    const std::string saved = TempPath("week3.qlf");
    {
        simrun::SimRun first(options);
        first.Start();
        Random().Seed(1);
        for (int week = 0; week < 3; ++week) first.RunOneWeek();
        first.Save(saved);
    }
    options.openSession = saved;
    simrun::SimRun resumed(options);
    resumed.Start();
    const std::string savedAgain = TempPath("week3-again.qlf");
    // Saving the opened session again before any week runs shows that reading and writing it loses
    // nothing.
    resumed.Save(savedAgain);
    EXPECT_EQ(ReadFile(savedAgain), ReadFile(saved)) << "write, read, write again";
    Random().Seed(7);
    resumed.RunOneWeek();
    EXPECT_EQ(resumed.History(), straightHistory);
    EXPECT_EQ(SimRunReport(resumed.CurrentProject(), resumed.IsComplete(), resumed.Errors()), straightReport);
}

TEST(SimRunPrompter, AnswersEveryConditionDialogAsAsked) {
    using Policy = SimRunOptions::AnswerPolicy;
    struct Case {
        Policy policy;
        int32_t number;
        size_t options;
        int16_t choice;
    };
    // Choices are counted from 1. Last gives the count, a Number past the count gives the last
    // choice, and a dialog with no choices gets 0 whatever the policy. Every answer is confirmed.
    for (const Case& c : {Case{Policy::First, 1, 3, 1}, Case{Policy::Last, 1, 3, 3}, Case{Policy::Last, 1, 2, 2},
                          Case{Policy::Number, 2, 3, 2}, Case{Policy::Number, 3, 2, 2}, Case{Policy::First, 1, 0, 0},
                          Case{Policy::Number, 3, 0, 0}}) {
        SimRunPrompter prompter(c.policy, c.number);
        const ConditionAnswer answer = prompter.ConditionResponse("t", "m", std::vector<std::string>(c.options, "p"));
        EXPECT_EQ(answer.result, c.choice) << c.options;
        EXPECT_TRUE(answer.confirmed);
    }
    SimRunPrompter prompter(Policy::First, 1);
    // A Retry/Cancel box is answered Cancel, so a failing file is not tried again. As a File Error
    // it is also kept, as the first error.
    EXPECT_EQ(prompter.MessageBox("Retry?", MsgButtons::RetryCancel, MsgIcon::Critical, "File Error"), MsgResult::Cancel);
    EXPECT_EQ(prompter.WorkCompleted("Dana"), MsgResult::No);
    // Errors are kept; announcements and questions are not.
    prompter.SetWeek(2);
    prompter.MessageBox("News.", MsgButtons::OK, MsgIcon::None, "Announcement");
    prompter.MessageBox("Failed.", MsgButtons::OK, MsgIcon::Critical, "Quillmarsh Error");
    ASSERT_EQ(prompter.Errors().size(), 2u);
    EXPECT_EQ(prompter.Errors()[0].title, "File Error");
    EXPECT_EQ(prompter.Errors()[0].week, 0);
    EXPECT_EQ(prompter.Errors()[1].text, "Failed.");
    EXPECT_EQ(prompter.Errors()[1].week, 2);
}

}  // namespace
}  // namespace qm::simrun
