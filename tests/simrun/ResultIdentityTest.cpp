#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ScenarioGenerator.h"
#include "tests/support/FixtureDatabase.h"

namespace qm::simrun {
namespace {

// Runs whose `--json`, `--status` and `--save` outputs are kept under tests/fixtures/identity/:
// the model must give them byte for byte, whatever is done to make it faster. Set
// QM_WRITE_IDENTITY_FIXTURES=1 to write the fixtures from the current build instead of comparing
// (only when a change of results is intended). Session files are kept gzip-compressed.
struct IdentityCase {
    std::string name;
    std::vector<std::string> sqlFiles;  // none: the generated scenario of `tasks` x `workers`
    int tasks = 0;
    int workers = 0;
    std::vector<std::string> arguments;
};

const std::string Demo = "data/scenarios/demo.sql";
const std::string Fixture = "tests/fixtures/fixture.sql";
const std::string FullPlan = "tests/fixtures/fixture-full-plan.sql";
const std::string Midday = "tests/fixtures/identity/midday.sql";

std::vector<IdentityCase> Cases() {
    const std::string middayStaff = test::SourcePath("tests/fixtures/identity/midday-staff.json");
    return {
        {"demo-seed1-first-complete", {Demo}, 0, 0,
         {"--autopilot", "--randomize", "on", "--seed", "1", "--answer", "first", "--until-complete"}},
        {"demo-seed2-last", {Demo}, 0, 0, {"--autopilot", "--randomize", "on", "--seed", "2", "--answer", "last", "--weeks", "8"}},
        {"demo-seed3-second", {Demo}, 0, 0, {"--autopilot", "--randomize", "on", "--seed", "3", "--answer", "2", "--weeks", "8"}},
        {"demo-seed4-fixed", {Demo}, 0, 0, {"--autopilot", "--randomize", "off", "--seed", "4", "--weeks", "8"}},
        {"simple-seed1", {"data/scenarios/simple.sql"}, 0, 0, {"--autopilot", "--randomize", "on", "--seed", "1", "--weeks", "6"}},
        {"fixture-full-plan", {Fixture, FullPlan}, 0, 0, {"--autopilot", "--randomize", "off", "--weeks", "10"}},
        // Requirements completes part way through a day and its team moves on in the same hour,
        // a requirement of Design reaches its effort before the task, and a worker is absent.
        {"midday-team-changes", {Fixture, Midday}, 0, 0,
         {"--randomize", "on", "--seed", "5", "--staff", middayStaff, "--weeks", "4"}},
        {"generated-50x20", {}, 50, 20, {"--autopilot", "--randomize", "on", "--seed", "7", "--weeks", "3"}},
    };
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ScenarioOf(const IdentityCase& run) {
    if (run.sqlFiles.empty()) return bench::GeneratedScenario(run.tasks, run.workers);
    return test::BuildScenario("identity-" + run.name + ".db", run.sqlFiles);
}

bool Writing() {
    const char* write = std::getenv("QM_WRITE_IDENTITY_FIXTURES");
    return write != nullptr && std::string(write) == "1";
}

TEST(ResultIdentity, RunsGiveTheKeptOutputsByteForByte) {
    const std::string fixtures = test::SourcePath("tests/fixtures/identity/");
    for (const IdentityCase& run : Cases()) {
        SCOPED_TRACE(run.name);
        const std::string out = test::TestTempDir() + "/" + run.name;
        std::string command = Quoted(QM_SIMRUN) + " --db " + Quoted(ScenarioOf(run));
        for (const auto& argument : run.arguments) command += " " + Quoted(argument);
        command += " --json " + Quoted(out + ".json") + " --status " + Quoted(out + ".status.txt") + " --save " +
                   Quoted(out + ".qlf") + " >/dev/null 2>&1 </dev/null";
        ASSERT_EQ(Shell(command), 0);

        const std::string kept = fixtures + run.name;
        if (Writing()) {
            std::ofstream(kept + ".json", std::ios::binary) << ReadFile(out + ".json");
            std::ofstream(kept + ".status.txt", std::ios::binary) << ReadFile(out + ".status.txt");
            ASSERT_EQ(Shell("gzip -9 -n -c " + Quoted(out + ".qlf") + " > " + Quoted(kept + ".qlf.gz")), 0);
            continue;
        }
        ASSERT_EQ(Shell("gzip -d -c " + Quoted(kept + ".qlf.gz") + " > " + Quoted(out + ".kept.qlf")), 0)
            << "no kept session file " << kept << ".qlf.gz";
        // Compared as whole texts so that a failure shows where the outputs part.
        EXPECT_EQ(ReadFile(out + ".json"), ReadFile(kept + ".json"));
        EXPECT_EQ(ReadFile(out + ".status.txt"), ReadFile(kept + ".status.txt"));
        EXPECT_TRUE(ReadFile(out + ".qlf") == ReadFile(out + ".kept.qlf"))
            << "the session file differs from " << kept << ".qlf.gz";
    }
}

}  // namespace
}  // namespace qm::simrun
