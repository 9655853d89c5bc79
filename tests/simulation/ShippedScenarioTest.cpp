/*
 * Builds each shipped scenario's SQL into a SQLite database once per test program, and reads its
 * tables through SqliteScenarioDatabase. The tests compare tables against one another and against
 * files on disk. They check condition response texts against held-back rows, predecessors,
 * successors and budget rows against tasks, the ordering of catalogues, and reference pages and
 * scripts against the data directories. Names are upper-cased wherever rule texts are matched
 * without regard to case. Every test runs once for each file given to INSTANTIATE_TEST_SUITE_P,
 * and each run is named by the file's stem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/TextCompare.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

// Cross-references inside the scenarios that ship with the program, which the loaders only
// find out about in the middle of a run: a condition that adds a row nobody held back, a
// predecessor that names no task, a page that is not there.
class ShippedScenario : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        static std::map<std::string, std::string> built;  // one database per scenario and test program
        const std::string file = GetParam();
        // The path entry is empty until the scenario is first built. From then on, later tests of
        // the same scenario reuse that database.
        auto& path = built[file];
        // The database is named from the file's base name, so "data/scenarios/demo.sql" becomes
        // "shipped-demo.sql.db".
        if (path.empty()) path = test::BuildScenario("shipped-" + file.substr(file.rfind('/') + 1) + ".db", {file});
        db = std::make_unique<SqliteScenarioDatabase>(path);
    }

    // Held-back (DeferLoad 1) and loaded values of one field, upper-cased.
    std::pair<std::set<std::string>, std::set<std::string>> HeldAndLoaded(const std::string& table,
                                                                        const std::string& field) {
        std::set<std::string> held, loaded;
        for (const auto& row : db->ReadTable(table))
            (row["DeferLoad"].ToBool() ? held : loaded).insert(ToUpper(row[field].ToString()));
        return {held, loaded};
    }

    std::unique_ptr<SqliteScenarioDatabase> db;
};

std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::string id;
    // The appended comma makes the last piece get pushed. Spaces are dropped anywhere, and empty
    // pieces are kept, so "3, 5,,7" gives {"3", "5", "", "7"}.
    for (char c : text + ",") {
        if (c == ',') {
            ids.push_back(id);
            id.clear();
        } else if (c != ' ') {
            id += c;
        }
    }
    return ids;
}

TEST_P(ShippedScenario, ConditionsAddOnlyRowsThatWereHeldBack) {
    const std::map<std::string, std::pair<std::string, std::string>> loaders = {
        {"ADDTASK", {"Tasks", "Id"}}, {"ADDRESOURCE", {"Workers", "Name"}}, {"ADDREFERENCE", {"References", "Key"}}};
    // The pattern captures the verb and its argument, with the quotes optional. "ADDTASK('7')"
    // gives ADDTASK and 7, and the argument stops at a quote or a closing parenthesis.
    const std::regex call(R"((ADDTASK|ADDRESOURCE|ADDREFERENCE)\(\s*'?([^')]*)'?\s*\))");
    std::map<std::string, int> added;
    for (const auto& row : db->ReadTable("Conditions")) {
        for (const char* field : {"ResponseAction1", "ResponseAction2", "ResponseAction3"}) {
            if (row.IsNull(field)) continue;
            const std::string text = row[field].ToString();
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
                const std::string verb = (*it)[1].str(), argument = ToUpper((*it)[2].str());
                // The pattern matches only the three verbs in loaders, so at always finds an
                // entry.
                const auto& [table, key] = loaders.at(verb);
                EXPECT_TRUE(HeldAndLoaded(table, key).first.count(argument))
                    << "condition " << row["Id"].ToInt32() << ": " << (*it)[0].str();
                // Keys take the form "ADDTASK 7", with the argument upper-cased like the held-back
                // sets.
                ++added[verb + " " + argument];
            }
        }
    }
    // Every held-back page and task is reachable by some condition.
    for (const auto& [table, key] : {std::pair<std::string, std::string>{"Tasks", "Id"}, {"References", "Key"}}) {
        const std::string verb = table == "Tasks" ? "ADDTASK " : "ADDREFERENCE ";
        for (const auto& held : HeldAndLoaded(table, key).first) EXPECT_TRUE(added.count(verb + held)) << verb << held;
    }
}

TEST_P(ShippedScenario, NetworkBudgetAndPlanNameExistingTasks) {
    std::set<std::string> ids, heldIds;
    for (const auto& row : db->ReadTable("Tasks")) {
        ids.insert(row["Id"].ToString());
        if (row["DeferLoad"].ToBool()) heldIds.insert(row["Id"].ToString());
    }
    EXPECT_TRUE(ids.count("1")) << "the run starts with task 1";
    for (const auto& row : db->ReadTable("Tasks")) {
        const std::string id = row["Id"].ToString();
        if (!row.IsNull("Predecessors")) {
            // A predecessor must be a task that exists and is not held back.
            for (const auto& p : SplitIds(row["Predecessors"].ToString())) {
                EXPECT_TRUE(ids.count(p) && !heldIds.count(p)) << "task " << id << " waits for '" << p << "'";
            }
        }
        if (!row.IsNull("Successors")) {
            // Successors holds one id, compared as a whole.
            const std::string successor = row["Successors"].ToString();
            EXPECT_TRUE(ids.count(successor) && !heldIds.count(successor)) << "task " << id;
        }
        EXPECT_FALSE(db->ReadWhere("TaskSkills", "TaskId", row["Id"]).empty()) << "task " << id << " needs no skill";
        // Each task needs exactly one budget row, of Kind 0, held back exactly when the task is.
        const auto budget = db->ReadWhere("WBS_DE", "TaskId", Variant(id));
        ASSERT_EQ(budget.size(), 1u) << "task " << id;
        EXPECT_EQ(budget[0]["Kind"].ToInt32(), 0);
        EXPECT_EQ(budget[0]["DeferLoad"].ToBool(), row["DeferLoad"].ToBool()) << "task " << id;
    }
    std::set<int32_t> kinds;
    for (const auto& row : db->ReadTable("WBS_DE"))
        if (row.IsNull("TaskId")) kinds.insert(row["Kind"].ToInt32());
    for (int32_t kind : {1, 2, 3, 5}) EXPECT_TRUE(kinds.count(kind)) << "no budget entry of kind " << kind;

    std::set<std::pair<int32_t, int32_t>> weeks;
    for (const auto& row : db->ReadTable("ResourceActions")) {
        // The set's insert reports false on a repeat, so each line and week pair may appear only
        // once.
        EXPECT_TRUE(weeks.insert({row["LineId"].ToInt32(), row["WeekNum"].ToInt32()}).second)
            << "line " << row["LineId"].ToInt32() << " week " << row["WeekNum"].ToInt32();
        // A row with Action 3 names a task in its Task field. That task must exist, whether or not
        // it is held back.
        if (row["Action"].ToInt32() == 3) {
            EXPECT_TRUE(ids.count(row["Task"].ToString())) << row["Task"].ToString();
        }
    }
}

TEST_P(ShippedScenario, CataloguesKeepTheOrderTheLoadersRelyOn) {
    const auto skills = db->ReadTable("Skills");
    // Skills must be numbered 1, 2, 3 and so on, in the order the table is read.
    for (size_t i = 0; i < skills.size(); ++i) EXPECT_EQ(skills[i]["SkillId"].ToInt32(), static_cast<int32_t>(i + 1));
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (const auto& row : db->ReadTable("SkillCompatibilities"))
        pairs.insert({row["RequiredSkillId"].ToInt32(), row["AttainedSkillId"].ToInt32()});
    // There must be n times n distinct required and attained pairs, one for every pairing of the n
    // skills.
    EXPECT_EQ(pairs.size(), skills.size() * skills.size());

    bool teamSeen = false;
    for (const auto& row : db->ReadTable("Training")) {
        // Once a course that requires a team appears, every later course must require one too.
        EXPECT_FALSE(teamSeen && !row["RequiresTeam"].ToBool()) << row["Name"].ToString() << " follows a team course";
        teamSeen = teamSeen || row["RequiresTeam"].ToBool();
    }

    const auto loadedWorkers = HeldAndLoaded("Workers", "Name").second;
    // Compatibility rows may name only workers loaded at the start, compared upper-case.
    for (const auto& row : db->ReadTable("Compatibilities"))
        EXPECT_TRUE(loadedWorkers.count(ToUpper(row["Name"].ToString()))) << row["Name"].ToString();
    for (const auto& row : db->ReadTable("Workers"))
        EXPECT_EQ(row["Name"].ToString().find('\''), std::string::npos) << "names are joined into rule texts";
}

TEST_P(ShippedScenario, EveryReferencePageIsThere) {
    for (const auto& row : db->ReadTable("References")) {
        // A reference without a Path needs no file; one with a Path must be a regular file under
        // data/References.
        if (row.IsNull("Path")) continue;
        EXPECT_TRUE(std::filesystem::is_regular_file(test::SourcePath("data/References/" + row["Path"].ToString())))
            << row["Key"].ToString() << ": " << row["Path"].ToString();
    }
}

// Rule texts are upper-cased, and the player matches script names without regard to case.
TEST_P(ShippedScenario, EveryScriptTheRulesPlayIsThere) {
    std::set<std::string> shipped;
    // Shipped script file names are upper-cased, so any spelling in a rule matches.
    for (const auto& entry : std::filesystem::directory_iterator(test::SourcePath("data/Scripts")))
        shipped.insert(ToUpper(entry.path().filename().string()));
    const std::regex call(R"(PLAYSCRIPT\(\s*'([^']*)'\s*\))", std::regex::icase);
    for (const auto& row : db->ReadTable("Conditions")) {
        for (const char* field : {"ResponseAction1", "ResponseAction2", "ResponseAction3"}) {
            if (row.IsNull(field)) continue;
            const std::string action = row[field].ToString();
            for (std::sregex_iterator it(action.begin(), action.end(), call), end; it != end; ++it)
                EXPECT_TRUE(shipped.contains(ToUpper((*it)[1].str()))) << row["Id"].ToString() << ": " << (*it)[1];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ShippedScenario,
                         ::testing::Values("data/scenarios/demo.sql", "data/scenarios/simple.sql"),
                         [](const auto& info) {
                             const std::string file = info.param;
                             // The test name is the text between the last slash and the last dot,
                             // so "data/scenarios/demo.sql" gives "demo".
                             return file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
                         });

}  // namespace
}  // namespace qm
