/*
 * Tests WriteSessionFile and ReadSessionFile on projects loaded from the fixture scenario
 * database. A file is written, sometimes after changing the project or before rewriting some of
 * its bytes, and then read. A good read installs the read project and settings as current. A
 * refused read raises a numbered error whose description names the file and, for a damaged value,
 * the byte where the value is stored, while the current session stays as it was. The helpers read
 * and write whole files as bytes, build a stored double, fetch the bytes at a named byte and
 * replace a unique run of bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "platform/headless/ScriptedPrompter.h"
#include "planning/ContingencyPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanAction.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/ResourcePlanNames.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/Registry.h"
#include "shell/SessionFile.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/ProjectStates.h"
#include "tests/support/RaisedError.h"
#include "workforce/Resources.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

// Binary mode with istreambuf_iterator keeps every byte as it is, CR and NUL included.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream truncates, writes and is closed at the end of the statement, so a read that
// follows sees every byte.
void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A double as a session file stores it: tag 5, then its 8 bytes.
Bytes StoredDouble(double value) {
    // The tag takes two bytes, 5 then 0. The double's bit pattern follows lowest byte first, since
    // the shift by 8 * i picks out byte i.
    Bytes stored = {5, 0};
    for (int i = 0; i < 8; ++i) stored.push_back(static_cast<uint8_t>(std::bit_cast<uint64_t>(value) >> (8 * i)));
    return stored;
}

// The `count` bytes of the file from the byte that a damaged-file message names at its end.
Bytes BytesAtNamedByte(const std::string& description, const Bytes& file, size_t count) {
    // Uses the last "(byte " in the message, so the same text earlier in the file path cannot
    // mislead it.
    const size_t at = description.rfind("(byte ");
    if (at == std::string::npos) return {};
    // Skips the 6 characters of "(byte " and reads the digits; stoul stops at the closing bracket.
    // Bytes are counted from 1, so byte 1 is file[0].
    const size_t byte = std::stoul(description.substr(at + 6));
    // Byte 0, or a run reaching past the file's end, gives an empty vector, which fails comparison
    // with any expected run.
    if (byte == 0 || byte - 1 + count > file.size()) return {};
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(byte - 1),
                 file.begin() + static_cast<std::ptrdiff_t>(byte - 1 + count));
}

class SessionFile : public ::testing::Test {
protected:
    // Every prompt goes to prompter_, which answers Cancel. The settings are given values,
    // difficulty 7 among them, that a read is checked against.
    SessionFile() : database_(test::FixtureDatabasePath()) {
        Platform().prompter = &prompter_;
        prompter_.SetDefaultAnswer(MsgResult::Cancel);
        settings_.SetDifficulty(7);
        settings_.SetAutopilot(true);
        settings_.SetConditionMode(3);
        settings_.SetConditionRangeText("1-2");
    }
    // Clears the current project and settings that a good read installs, so no test inherits them.
    ~SessionFile() override {
        SetCurrentProject(nullptr);
        SetCurrentSettings(nullptr);
    }

    std::string PathOf(const std::string& name) const { return test::TestTempDir() + "/" + name; }

    test::PlatformScope platform_;
    ScriptedPrompter prompter_;
    SqliteScenarioDatabase database_;
    AppSettings settings_;
    // The history starts with a NUL byte and uses CRLF line ends, so a round trip must keep both
    // as they are.
    const std::string history_ = std::string(1, '\0') + "Week 1\r\nDana O'Neil worked 40 hours on Task 1.\r\n";
};

TEST_F(SessionFile, WritingWhatWasReadGivesTheSameBytes) {
    // A freshly loaded and a busy fixture project are each written, read and written again; equal
    // bytes show that reading keeps everything writing stores.
    for (bool busy : {false, true}) {
        std::shared_ptr<Project> project =
            busy ? test::BusyFixtureProject(database_) : test::LoadedFixtureProject(database_);
        const std::string first = PathOf(busy ? "busy.qlf" : "loaded.qlf");
        const std::string second = PathOf(busy ? "busy-again.qlf" : "loaded-again.qlf");
        ASSERT_TRUE(WriteSessionFile(first, settings_, *project, history_));

        std::optional<SessionContents> read = ReadSessionFile(first);
        ASSERT_TRUE(read);
        // A good read makes its own project and settings the current ones.
        EXPECT_EQ(CurrentProject(), read->project);
        EXPECT_EQ(CurrentSettings(), read->settings);
        EXPECT_EQ(read->settings->Difficulty(), 7);
        EXPECT_EQ(read->history, history_);
        ASSERT_TRUE(WriteSessionFile(second, *read->settings, *read->project, read->history));
        EXPECT_EQ(FileBytes(second), FileBytes(first)) << (busy ? "busy project" : "loaded project");
    }
}

TEST_F(SessionFile, ADamagedFileLeavesTheCurrentSessionAsItWas) {
    std::shared_ptr<Project> saved = test::BusyFixtureProject(database_);
    const std::string good = PathOf("good.qlf");
    ASSERT_TRUE(WriteSessionFile(good, settings_, *saved, history_));
    const Bytes bytes = FileBytes(good);

    struct Case {
        const char* name;
        Bytes content;
    };
    Bytes wrongClass = bytes;
    wrongClass[4] = 'X';  // "AppSettings" becomes "XppSettings"
    Bytes badTag = bytes;
    // XORs two neighbouring bytes in the middle of the file with 0xFF, changing whatever is stored
    // there.
    badTag[bytes.size() / 2] ^= 0xFF;
    badTag[bytes.size() / 2 + 1] ^= 0xFF;
    const Case cases[] = {
        {"empty.qlf", {}},
        {"cut-early.qlf", Bytes(bytes.begin(), bytes.begin() + 12)},
        {"cut-in-half.qlf", Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2))},
        {"last-byte-missing.qlf", Bytes(bytes.begin(), bytes.end() - 1)},
        {"wrong-class.qlf", wrongClass},
        {"flipped.qlf", badTag},
    };

    // Distinct current objects are installed first, so each refused read can be checked to leave
    // them in place.
    auto current = std::make_shared<Project>();
    auto currentSettings = std::make_shared<AppSettings>();
    SetCurrentProject(current);
    SetCurrentSettings(currentSettings);
    for (const Case& c : cases) {
        const std::string path = PathOf(c.name);
        WriteBytes(path, c.content);
        std::string description;
        // ErrorOf runs the read and returns the raised error number, 0 when none is raised,
        // filling `description`.
        int32_t number = test::ErrorOf([&] { ReadSessionFile(path); }, &description);
        EXPECT_NE(number, 0) << c.name;
        // A class-name mismatch has a fixed message; every other refusal must name the file's
        // path.
        if (number == ErrorNumber::ClassNameMismatch)
            EXPECT_EQ(description, "Class name mismatch found in saved session file.") << c.name;
        else
            EXPECT_NE(description.find(path), std::string::npos) << c.name << ": " << description;
        EXPECT_EQ(CurrentProject(), current) << c.name;
        EXPECT_EQ(CurrentSettings(), currentSettings) << c.name;
    }
    // None of the refused reads put a task into the current project.
    EXPECT_EQ(current->Count(), 0);
}

// A plan row whose skill the catalogue lacks would fail every planning window for good.
TEST_F(SessionFile, APlanNamingASkillOutsideTheCatalogueIsADamagedFile) {
    std::shared_ptr<Project> saved = test::LoadedFixtureProject(database_);
    auto row = std::make_shared<ResourcePlanLineItem>();
    row->SetSkillId(9);
    saved->ResourcePlan()->Add(row);
    const std::string path = PathOf("unknown-plan-skill.qlf");
    ASSERT_TRUE(WriteSessionFile(path, settings_, *saved, history_));

    auto current = std::make_shared<Project>();
    SetCurrentProject(current);
    std::string description;
    EXPECT_EQ(test::ErrorOf([&] { ReadSessionFile(path); }, &description), ErrorNumber::DamagedSessionFile);
    EXPECT_NE(description.find("The session file '" + path + "' is damaged"), std::string::npos) << description;
    EXPECT_NE(description.find("skill id 9"), std::string::npos) << description;
    // The named byte holds tag 2 and then 9 in 16 bits, lowest byte first, so the message points
    // at the stored skill id.
    EXPECT_EQ(BytesAtNamedByte(description, FileBytes(path), 4), (Bytes{2, 0, 9, 0})) << description;
    EXPECT_EQ(CurrentProject(), current);
}

// The contingency grid shows at most 20 entries; a file holding more cannot come from the program.
TEST_F(SessionFile, AContingencyPlanOfMoreThanTwentyEntriesIsADamagedFile) {
    std::shared_ptr<Project> saved = test::LoadedFixtureProject(database_);
    // Each risk gets a distinct event id, "Risk n", with n one past the current count.
    auto addRisk = [&] {
        auto risk = std::make_shared<Risk>();
        risk->SetEventId("Risk " + std::to_string(saved->RisksPlan()->Count() + 1));
        saved->RisksPlan()->Add(risk);
    };
    while (saved->RisksPlan()->Count() < ContingencyEntries) addRisk();
    // The plan has been filled to exactly ContingencyEntries and is written; one more risk is then
    // added and written to a second file.
    const std::string full = PathOf("twenty-risks.qlf");
    ASSERT_TRUE(WriteSessionFile(full, settings_, *saved, history_));
    addRisk();
    const std::string over = PathOf("twenty-one-risks.qlf");
    ASSERT_TRUE(WriteSessionFile(over, settings_, *saved, history_));

    // The file at the limit reads back with every entry and becomes current; the one over the
    // limit is refused and leaves that project current.
    std::optional<SessionContents> read = ReadSessionFile(full);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->project->RisksPlan()->Count(), ContingencyEntries);
    std::string description;
    EXPECT_EQ(test::ErrorOf([&] { ReadSessionFile(over); }, &description), ErrorNumber::DamagedSessionFile);
    EXPECT_NE(description.find("The session file '" + over + "' is damaged"), std::string::npos) << description;
    EXPECT_NE(description.find("contingency plan holds 21 entries"), std::string::npos) << description;
    const std::string collection = "Collection";
    // The record expected at the named byte: tag 8 and 0, the name's length and 0, then
    // "Collection", so the byte named is where the contingency plan's collection starts.
    Bytes planRecord = {8, 0, static_cast<uint8_t>(collection.size()), 0};
    planRecord.insert(planRecord.end(), collection.begin(), collection.end());
    EXPECT_EQ(BytesAtNamedByte(description, FileBytes(over), planRecord.size()), planRecord) << description;
    EXPECT_EQ(CurrentProject(), read->project);
}

// The bytes with the only run of `from` replaced by `to`.
Bytes Replaced(Bytes bytes, const Bytes& from, const Bytes& to) {
    // Fails the test, without stopping it, unless `from` occurs exactly once.
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end());
    EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end()) << "the run is not the only one";
    // erase returns the position where the run began, and `to` is inserted there, so the file
    // length changes when the two runs differ in size.
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(at, to.begin(), to.end());
    return bytes;
}

// Moves the project's first rule to its fired rules, fired on `day`.
void FireFirstRule(Project& project, int16_t day) {
    // Sets the fired day in the rule's week state, adds the rule to the fired list and removes it
    // from the active list; the local shared pointer holds the rule during the move.
    std::shared_ptr<Condition> rule = project.Conditions()->Item(1);
    RuleWeekState state = rule->WeekState();
    state.firedDay = day;
    rule->PutBackWeekState(state);
    project.FiredConditions()->Add(rule);
    project.Conditions()->Remove(1);
}

// A session file that no run writes (a hand-made or damaged one) is refused with a message naming
// the field, its value as stored and the byte where the value is stored; each bound is kept at its
// edge. Day 23456 and week 23456 are stored in 16 bits (tag 2, A0 5B); the hand-made files store
// 40000 in 32 bits (tag 3, 40 9C 00 00) in their place.
TEST_F(SessionFile, AValueNoRunWritesIsRefusedNamingItsField) {
    const Bytes stored23456 = {2, 0, static_cast<uint8_t>(0xA0), 0x5B};
    const Bytes long40000 = {3, 0, 0x40, static_cast<uint8_t>(0x9C), 0, 0};
    const struct Case {
        const char* name;
        std::function<void(Project&)> change;
        bool handMade;  // the value's 16 bits are replaced by 40000 in 32
        std::string said;  // what the message holds up to the byte; empty for a session that opens
        Bytes stored;      // the value as stored at the byte named
    } cases[] = {
        {"day 40000", [](Project& p) { p.SetCalendarTime(23456); }, true,
         "is damaged: the CalendarTime of its Project record is 40000, which is not a whole number from -32768 to "
         "32767 (byte ",
         long40000},
        {"week 40000 in the resource plan",
         [](Project& p) {
             // A week-23456 hire added to the first plan row; the hand-made file then stores 40000
             // in its place.
             auto action = std::make_shared<ResourcePlanAction>();
             action->SetWeekNum(23456);
             action->SetAction(ResourcePlanAction::Hire);
             p.ResourcePlan()->Item(1)->Add(action);
         },
         true,
         "is damaged: the WeekNum of its ResourcePlanAction record is 40000, which is not a whole number from -32768 "
         "to 32767 (byte ",
         long40000},
        {"approved budget not a number",
         [](Project& p) { p.WBS()->FindDataEntry(WBS_DataEntry::Labor, "2")->SetBudget(std::nan("")); }, false,
         "is damaged: the approved budget of its budget line \"Design\" is not a number (byte ",
         StoredDouble(std::nan(""))},
        {"availability past 3", [](Project& p) { p.Resources()->Item("Raj Patel")->SetAvailability(3.5); }, false,
         "is damaged: its worker \"Raj Patel\" has the Availability 3.5, outside the 0 to 3 a scenario or a rule "
         "gives (byte ",
         StoredDouble(3.5)},
        {"availability just past 3",
         [](Project& p) { p.Resources()->Item("Raj Patel")->SetAvailability(3.0000001); }, false,
         "is damaged: its worker \"Raj Patel\" has the Availability 3.0000001, outside the 0 to 3 a scenario or a "
         "rule gives (byte ",
         StoredDouble(3.0000001)},
        {"availability 1E+300", [](Project& p) { p.Resources()->Item("Raj Patel")->SetAvailability(1e300); }, false,
         "is damaged: its worker \"Raj Patel\" has the Availability 1E+300, outside the 0 to 3 a scenario or a rule "
         "gives (byte ",
         StoredDouble(1e300)},
        {"availability below 0", [](Project& p) { p.Resources()->Item("Raj Patel")->SetAvailability(-0.25); }, false,
         "is damaged: its worker \"Raj Patel\" has the Availability -0.25, outside the 0 to 3 a scenario or a rule "
         "gives (byte ",
         StoredDouble(-0.25)},
        {"availability 3", [](Project& p) { p.Resources()->Item("Raj Patel")->SetAvailability(3); }, false, "", {}},
        {"availability 0", [](Project& p) { p.Resources()->Item("Raj Patel")->SetAvailability(0); }, false, "", {}},
        {"course id 40000", [](Project& p) { p.Training()->Item(1)->SetId(40000); }, false,
         "is damaged: its training course \"Structured Analysis\" has the ClassId 40000, past the -32768 to 32767 a "
         "week names a course by (byte ",
         long40000},
        {"rule fired on day -1", [](Project& p) { FireFirstRule(p, -1); }, false,
         "is damaged: its fired rule 1 has the FiredDay -1, before the day 0 a run starts on (byte ",
         {2, 0, 0xFF, 0xFF}},
        {"rule fired on day 0", [](Project& p) { FireFirstRule(p, 0); }, false, "", {}},
    };
    // Each case reloads the fixture project, applies its change and writes it. Hand-made cases
    // then swap the file's single stored 23456 for 40000 in 32 bits, which a write of the project
    // could not produce.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Project> saved = test::LoadedFixtureProject(database_);
        c.change(*saved);
        const std::string path = PathOf("hand-made.qlf");
        ASSERT_TRUE(WriteSessionFile(path, settings_, *saved, history_));
        if (c.handMade) WriteBytes(path, Replaced(FileBytes(path), stored23456, long40000));

        auto current = std::make_shared<Project>();
        SetCurrentProject(current);
        std::string description;
        const int32_t number = test::ErrorOf([&] { ReadSessionFile(path); }, &description);
        // An empty expected message marks a value at the edge of its bound, such as availability 0
        // or 3 or a rule fired on day 0, which must open with no error.
        if (c.said.empty()) {
            EXPECT_EQ(number, 0) << description;
            continue;
        }
        EXPECT_EQ(number, ErrorNumber::DamagedSessionFile);
        // A find result of 0 checks that the message begins with the path and the expected
        // wording, up to the byte number.
        EXPECT_EQ(description.find("The session file '" + path + "' " + c.said), 0u) << description;
        // The named byte must hold the value as stored; for availability 3.5 that is tag 5, 0 and
        // the eight bytes of 3.5.
        EXPECT_EQ(BytesAtNamedByte(description, FileBytes(path), c.stored.size()), c.stored) << description;
        EXPECT_EQ(CurrentProject(), current);
    }
}

// A whole load may leave the project without a worker: every worker held back for the rules to
// add, or none at all. Its session opens as saved. (What a load that stopped before the workers
// left has no rule and no reference either.)
TEST_F(SessionFile, ASessionOfAScenarioWithoutAWorkerOpens) {
    const struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"every-worker-held-back", "UPDATE Workers SET DeferLoad = 1; DELETE FROM Compatibilities;"},
        {"no-worker-and-no-rule",
         "DELETE FROM ResourceActions; DELETE FROM ResourcePlan; DELETE FROM Compatibilities; DELETE FROM TertiarySkills; "
         "DELETE FROM TrainingBenefit; DELETE FROM Workers; DELETE FROM Conditions;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's SQL is written to a file and applied after the fixture SQL when a fresh
        // scenario database is built.
        const std::string name = c.name;
        std::ofstream(PathOf(name + ".sql")) << c.sql;
        SqliteScenarioDatabase scenario(test::BuildScenario(name + ".db", {"tests/fixtures/fixture.sql", PathOf(name + ".sql")}));
        std::shared_ptr<Project> saved = test::LoadedFixtureProject(scenario);
        // The load must leave no worker, or the case would not test what it names.
        ASSERT_EQ(saved->Resources()->Count(), 0);
        const std::string path = PathOf(name + ".qlf");
        ASSERT_TRUE(WriteSessionFile(path, settings_, *saved, history_));

        std::optional<SessionContents> read = ReadSessionFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(CurrentProject(), read->project);
        EXPECT_EQ(read->project->Count(), saved->Count());
        EXPECT_EQ(read->project->Conditions()->Count(), saved->Conditions()->Count());
        // The prompter recorded no question, so opening the file reported nothing.
        EXPECT_TRUE(prompter_.Questions().empty());
    }
}

// Import Plan and the week cell take the scenario's held-back task and worker after the
// scenario database has moved away from an opened session.
TEST_F(SessionFile, AnOpenedSessionKeepsTheNamesItsPlanMayUse) {
    // Settings go to an in-memory store, so the test can point the Database key wherever it needs.
    test::MemorySettingsStore store;
    Platform().settingsStore = &store;
    InstallSqliteScenarioDatabase();
    SaveAppRegKeyValue("Database", test::FixtureDatabasePath());
    const std::string path = PathOf("names.qlf");
    ASSERT_TRUE(WriteSessionFile(path, settings_, *test::LoadedFixtureProject(database_), history_));
    std::optional<SessionContents> read = ReadSessionFile(path);
    ASSERT_TRUE(read);
    // With the key pointing at another path, the opened project still accepts task 7 and worker
    // Mei Chen and still rejects task 99, so it keeps the names its plan may use.
    SaveAppRegKeyValue("Database", PathOf("moved-away.db"));
    EXPECT_EQ(read->project->PlanNames().TaskTextProblem("7"), "");
    EXPECT_EQ(read->project->PlanNames().WorkerNameProblem("Mei Chen"), "");
    EXPECT_NE(read->project->PlanNames().TaskTextProblem("99"), "");
}

// A path inside a missing folder fails both the read and the write. Each failure asks one
// question, two in all, and the first is titled File Error; no file is created and the current
// project stays.
TEST_F(SessionFile, ACancelledOpenOrSaveChangesNothing) {
    std::shared_ptr<Project> project = test::LoadedFixtureProject(database_);
    SetCurrentProject(project);
    const std::string missing = PathOf("no-such-folder/session.qlf");
    EXPECT_FALSE(ReadSessionFile(missing));
    EXPECT_FALSE(WriteSessionFile(missing, settings_, *project, history_));
    EXPECT_EQ(CurrentProject(), project);
    EXPECT_FALSE(std::filesystem::exists(missing));
    ASSERT_EQ(prompter_.Questions().size(), 2u);
    EXPECT_EQ(prompter_.Questions()[0].title, "File Error");
}

TEST_F(SessionFile, AFailedSaveSaysWhichFileAndLeavesNoTemporaryFile) {
    namespace fs = std::filesystem;
    std::shared_ptr<Project> project = test::LoadedFixtureProject(database_);
    // A folder of that name is not replaced by the session.
    const fs::path folder = PathOf("taken");
    fs::remove_all(folder);
    const std::string path = (folder / "taken.qlf").string();
    fs::create_directories(path + "/inside");
    EXPECT_FALSE(WriteSessionFile(path, settings_, *project, history_));
    ASSERT_EQ(prompter_.Questions().size(), 1u);
    EXPECT_EQ(prompter_.Questions()[0].title, "File Error");
    EXPECT_NE(prompter_.Questions()[0].text.find("'" + path + "' is not a regular file"), std::string::npos)
        << prompter_.Questions()[0].text;
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    // Afterwards the folder holds only the taken.qlf directory, so no temporary file was left
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace qm
