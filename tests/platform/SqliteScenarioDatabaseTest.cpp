/*
 * Exercises the SQLite-backed scenario database against a shared fixture and small scenarios built
 * from SQL text. It covers whole-table reads, reads filtered by one bound field value with an
 * optional order field, and row counts. Tests check how stored values map to Variant types, row
 * order, case-insensitive text matching, and errors that name the file, table or field. They also
 * check damaged files refused at open through both the class and Platform().openDatabase, paths
 * with URI characters, reuse of kept statements, and a read-only connection. File-scope helpers
 * open raw sqlite3 handles to damage copies of the fixture.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/Platform.h"
#include "runtime/RuntimeError.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

// The SQLite factory is installed before each open, so Platform().openDatabase returns this
// implementation for the fixture.
std::unique_ptr<ScenarioDatabase> OpenFixture() {
    InstallSqliteScenarioDatabase();
    return Platform().openDatabase(test::FixtureDatabasePath());
}

// A scenario of the schema and the given rows, built under the test's temp folder.
std::string ScenarioWithRows(const std::string& name, const std::string& rows) {
    // The SQL file is written under the temp folder. test::BuildScenario then builds name.db from
    // it and returns the database's path.
    std::string sqlPath = test::TestTempDir() + "/" + name + ".sql";
    std::ofstream(sqlPath) << rows;
    return test::BuildScenario(name + ".db", {sqlPath});
}

// Returns the first RuntimeError the action raises. Other exception types pass through. An action
// that raises nothing gives number 0 and "no error", so checks on the number or text fail visibly.
RuntimeError ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error;
    }
    return RuntimeError(0, "no error");
}

// Collects one field of every row as text, in row order, so a whole ordering can be compared in
// one assertion.
std::vector<std::string> Column(const std::vector<ScenarioRow>& rows, const std::string& field) {
    std::vector<std::string> values;
    for (const auto& row : rows) values.push_back(row[field].ToString());
    return values;
}

TEST(SqliteScenarioDatabase, FindsRowsByBoundValues) {
    auto db = OpenFixture();
    // An apostrophe in a bound name is just a character; names match without regard to case.
    auto dana = db->ReadWhere("Workers", "Name", Variant("Dana O'Neil"));
    ASSERT_EQ(dana.size(), 1u);
    EXPECT_EQ(dana[0]["Title"].ToString(), "Analyst");
    // Upper-case and lower-case spellings find the same row, in this table and in TertiarySkills.
    EXPECT_EQ(db->ReadWhere("Workers", "Name", Variant("DANA O'NEIL")).size(), 1u);
    EXPECT_EQ(db->ReadWhere("TertiarySkills", "Name", Variant("dana o'neil")).size(), 1u);
    // "SECURITYMEMO" finds the row stored as "SecurityMemo".
    EXPECT_EQ(db->ReadWhere("References", "Key", Variant("SECURITYMEMO")).size(), 1u);
    // The quote-laden text is compared as one whole name, so it matches no row instead of widening
    // the condition.
    EXPECT_TRUE(db->ReadWhere("Workers", "Name", Variant("Dana' OR '1'='1")).empty());

    // Task ids: a number field compares numerically, a text field compares text exactly.
    EXPECT_EQ(db->ReadWhere("Tasks", "Id", Variant(int32_t{7})).size(), 1u);
    // "007" finds integer Id 7 because the Id field is a number.
    EXPECT_EQ(db->ReadWhere("Tasks", "Id", Variant("007")).size(), 1u);
    EXPECT_EQ(db->ReadWhere("WBS_DE", "TaskId", Variant("7")).size(), 1u);
    EXPECT_TRUE(db->ReadWhere("WBS_DE", "TaskId", Variant("007")).empty());
    // A trailing space is not trimmed before comparing.
    EXPECT_TRUE(db->ReadWhere("WBS_DE", "TaskId", Variant("7 ")).empty());
    // Null equals nothing.
    EXPECT_TRUE(db->ReadWhere("WBS_DE", "TaskId", Variant::Null()).empty());
}

TEST(SqliteScenarioDatabase, ValuesKeepTheirTypesAndNullStaysNull) {
    auto db = OpenFixture();
    auto tasks = db->ReadTable("Tasks");
    // The fixture holds seven tasks, in stored order.
    ASSERT_EQ(tasks.size(), 7u);
    EXPECT_EQ(tasks[0]["Id"].Type(), VarType::Long);
    // Creator reads back as a Double, while Id reads as a Long.
    EXPECT_EQ(tasks[0]["Creator"].Type(), VarType::Double);
    EXPECT_TRUE(tasks[0]["Predecessors"].IsNull());
    // A text list is kept as one string, not split.
    EXPECT_EQ(tasks[4]["Predecessors"], Variant("3, 4"));
    // DeferLoad reads back as a Boolean Variant.
    EXPECT_EQ(tasks[0]["DeferLoad"], Variant(false));
    EXPECT_EQ(tasks[6]["DeferLoad"], Variant(true));

    auto staffing = db->ReadWhere("TaskSkills", "TaskId", Variant(int32_t{1}));
    ASSERT_EQ(staffing.size(), 1u);
    EXPECT_EQ(staffing[0]["Staffing"], Variant(1.0));  // a REAL field stays a double even when whole

    auto skills = db->ReadTable("Skills");
    EXPECT_TRUE(skills[2]["Description"].IsNull());
    EXPECT_EQ(db->ReadTable("Training")[0]["AltSkill"].IsNull(), true);

    // The new row's Id, 3000000000, is too large for 32 bits, and its DeferLoad is NULL.
    std::string path = ScenarioWithRows("types", "INSERT INTO Tasks (Id, Duration, DeferLoad) VALUES (3000000000, 2.5, NULL);");
    auto wide = SqliteScenarioDatabase(path).ReadTable("Tasks");
    // The wide integer comes back as a double of the same value instead of being cut to 32 bits.
    EXPECT_EQ(wide[0]["Id"], Variant(3000000000.0));
    EXPECT_EQ(wide[0]["Duration"], Variant(2.5));
    // NULL in a Boolean field stays Null rather than turning into false.
    EXPECT_TRUE(wide[0]["DeferLoad"].IsNull());
}

TEST(SqliteScenarioDatabase, RowsComeInStoredOrderUnlessAnOrderFieldIsNamed) {
    auto db = OpenFixture();
    EXPECT_EQ(Column(db->ReadTable("Workers"), "Name"),
              (std::vector<std::string>{"Raj Patel", "Dana O'Neil", "Mei Chen"}));
    // Naming Name as the order field sorts the same rows alphabetically.
    EXPECT_EQ(Column(db->ReadTable("Workers", "Name"), "Name"),
              (std::vector<std::string>{"Dana O'Neil", "Mei Chen", "Raj Patel"}));
    EXPECT_EQ(Column(db->ReadTable("References", "Caption"), "Key"),
              (std::vector<std::string>{"Inbox", "SecurityMemo", "WelcomeMemo"}));
    // Rows filtered on LineId are ordered by WeekNum.
    EXPECT_EQ(Column(db->ReadWhere("ResourceActions", "LineId", Variant(int32_t{2}), "WeekNum"), "Action"),
              (std::vector<std::string>{"1", "3", "3"}));

    // Texts order without regard to case; equal keys keep their stored order.
    std::string path = ScenarioWithRows("order",
                                        "INSERT INTO Workers (Name, Title) VALUES ('Cy', 'a'), ('bo', 'b'), ('Al', 'c'),"
                                        " ('BO', 'd');");
    SqliteScenarioDatabase mixed(path);
    // Lower-case "name" is accepted as the order field. Sorting without case gives Al (c), bo (b),
    // BO (d), Cy (a). bo and BO tie, so they keep their stored order, b before d.
    EXPECT_EQ(Column(mixed.ReadTable("Workers", "name"), "Title"), (std::vector<std::string>{"c", "b", "d", "a"}));
}

TEST(SqliteScenarioDatabase, CountsRows) {
    auto db = OpenFixture();
    // Each count must match the fixture's rows exactly.
    EXPECT_EQ(db->RowCount("Tasks"), 7);
    EXPECT_EQ(db->RowCount("SkillCompatibilities"), 9);
    EXPECT_EQ(db->RowCount("WBS_DE"), 11);
    EXPECT_EQ(db->RowCount("References"), 3);
}

TEST(SqliteScenarioDatabase, MissingOrDamagedFilesAreNamed) {
    std::string missing = test::TestTempDir() + "/no-such-scenario.db";
    // The error must come from constructing the object, before any read.
    RuntimeError error = ErrorOf([&] { SqliteScenarioDatabase db(missing); });
    EXPECT_EQ(error.Number(), ErrorNumber::DatabaseError);
    EXPECT_NE(error.Description().find(missing), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));  // opening read-only never creates it

    std::string damaged = test::TestTempDir() + "/damaged.db";
    // This file exists but holds 4096 'x' bytes, not a database.
    std::ofstream(damaged) << std::string(4096, 'x');
    error = ErrorOf([&] { SqliteScenarioDatabase db(damaged); });
    EXPECT_EQ(error.Number(), ErrorNumber::DatabaseError);
    EXPECT_NE(error.Description().find(damaged), std::string::npos);
}

// Opens the file read-write through the sqlite3 C API instead of the class, so a test can alter
// its own copy. A failed statement reports SQLite's message.
void Execute(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Returns the first column of the first row as a 64-bit integer, or -1 when the query yields no
// row.
int64_t Number(const std::string& path, const std::string& query) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr);
    const int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Takes the index of task ids out of the schema while a task's id changes, so the index misses
// the new id: look-ups by id would not find that task.
void DropARowFromTheTaskIndex(const std::string& path) {
    // The index's root page is saved first, so the same pages can be registered again after the
    // schema row is deleted.
    const int64_t root = Number(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'TasksById'");
    // writable_schema allows editing the schema table. With the index row gone, the next update
    // does not maintain the index.
    Execute(path, "PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE name = 'TasksById';");
    Execute(path, "UPDATE Tasks SET Id = 70 WHERE Id = 7;");
    // The index entry is put back pointing at its old pages, which still hold Id 7 while the table
    // now holds 70.
    Execute(path, "PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('index', 'TasksById', 'Tasks', " +
                      std::to_string(root) + ", 'CREATE INDEX TasksById ON Tasks (Id)');");
}

// Overwrites the header of the tasks table's first page.
void OverwriteTheTaskPage(const std::string& path) {
    // Pages are numbered from 1, so page r starts at byte (r − 1) × page size. For example, root 3
    // with 4096-byte pages starts at byte 8192.
    const int64_t root = Number(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'Tasks'");
    const int64_t pageSize = Number(path, "PRAGMA page_size");
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((root - 1) * pageSize);
    file << std::string(8, '\xEE');
}

TEST(SqliteScenarioDatabase, ADamagedCopyIsRefusedWhenOpened) {
    // Each case pairs a way of damaging a fresh copy with text the error must contain.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        const char* problem;
    };
    const Case cases[] = {
        {"index-missing-a-row", DropARowFromTheTaskIndex, "missing from index TasksById"},
        {"overwritten-page", OverwriteTheTaskPage, "is damaged"},
    };
    for (const Case& c : cases) {
        const std::string path = test::TestTempDir() + "/" + c.name + ".db";
        // Every case damages its own copy. Overwriting lets the test rerun over old copies.
        std::filesystem::copy_file(test::FixtureDatabasePath(), path, std::filesystem::copy_options::overwrite_existing);
        c.damage(path);
        // Both ways of opening must refuse the damaged copy: the constructor, and the installed
        // platform factory.
        for (const auto& open : std::vector<std::function<void()>>{
                 [&] { SqliteScenarioDatabase db(path); },
                 [&] {
                     InstallSqliteScenarioDatabase();
                     Platform().openDatabase(path);
                 }}) {
            RuntimeError error = ErrorOf(open);
            EXPECT_EQ(error.Number(), ErrorNumber::DatabaseError) << c.name;
            // The description must name the file in quotes before stating the problem.
            EXPECT_NE(error.Description().find("The scenario database '" + path + "'"), std::string::npos)
                << error.Description();
            EXPECT_NE(error.Description().find(c.problem), std::string::npos) << error.Description();
        }
    }
}

TEST(SqliteScenarioDatabase, OpensPathsWithUriCharacters) {
    namespace fs = std::filesystem;
    const std::string folder = test::TestTempDir();
    // A relative form of the temp folder is worked out from the current directory, for the
    // relative-path case.
    const fs::path relativeFolder = fs::relative(folder, fs::current_path());
    // Names that URI syntax would otherwise change: a query or fragment start, an escape (one
    // that would decode to another name too), parameters, non-ASCII letters; an absolute path
    // starting with "//" (not a host name) and a relative path.
    for (const std::string& path :
         {folder + "/odd ?#% name.db", folder + "/escaped %41%2F.db", folder + "/q?mode=rw&immutable=0.db",
          folder + "/na\xc3\xafve + semi;colon,.db", "/" + folder + "/double-slash.db",
          (relativeFolder / "relative.db").string()}) {
        // The fixture is copied under each odd name. A count of 7 proves that this very file was
        // opened, not a new empty database at some decoded name.
        fs::copy_file(test::FixtureDatabasePath(), path, fs::copy_options::overwrite_existing);
        EXPECT_EQ(SqliteScenarioDatabase(path).RowCount("Tasks"), 7) << path;
        InstallSqliteScenarioDatabase();
        EXPECT_EQ(Platform().openDatabase(path)->RowCount("Tasks"), 7) << path;
    }
}

TEST(SqliteScenarioDatabase, KeptStatementsReturnTheRowsOfEachNewValue) {
    auto db = OpenFixture();
    // One query text, bound in turn to other values and types; other queries in between.
    struct Case { Variant id; size_t rows; };
    // The same Id query is bound in turn to an integer, a numeric text, Null, a missing id, a
    // double and the first integer again.
    for (const Case& c : {Case{Variant(int32_t{7}), 1}, {Variant("3"), 1}, {Variant::Null(), 0}, {Variant(int32_t{99}), 0},
                          {Variant(2.0), 1}, {Variant(int32_t{7}), 1}}) {
        auto rows = db->ReadWhere("Tasks", "Id", c.id);
        ASSERT_EQ(rows.size(), c.rows) << c.id.ToString();
        if (!rows.empty()) {
            // The row found has the looked-up value as an int32. For example, "3" becomes 3 and
            // 2.0 becomes 2.
            EXPECT_EQ(rows[0]["Id"], Variant(static_cast<int32_t>(c.id.ToDouble()))) << c.id.ToString();
        }
        // Other queries run between reuses of the Id query.
        EXPECT_EQ(db->RowCount("Tasks"), 7);
        EXPECT_EQ(db->ReadWhere("WBS_DE", "TaskId", Variant("7")).size(), 1u);
    }
    EXPECT_EQ(Column(db->ReadWhere("Workers", "Name", Variant("Mei Chen")), "Name"), (std::vector<std::string>{"Mei Chen"}));
    EXPECT_EQ(Column(db->ReadWhere("Workers", "Name", Variant("Raj Patel")), "Name"), (std::vector<std::string>{"Raj Patel"}));

    // Kept reads neither stand in for another read nor let a bad name through.
    EXPECT_EQ(db->ReadTable("Tasks").size(), 7u);
    EXPECT_EQ(db->ReadTable("Tasks", "Id").size(), 7u);
    // An empty field name is refused as an argument, not treated as a missing field.
    EXPECT_EQ(ErrorOf([&] { db->ReadWhere("Tasks", "", Variant(int32_t{7})); }).Number(), ErrorNumber::InvalidArgument);
    // The unknown field must be refused again on a second try, not accepted by a kept statement
    // from the first.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(ErrorOf([&] { db->ReadWhere("Tasks", "Owner", Variant(int32_t{7})); }).Number(),
                  ErrorNumber::FieldNotFound);
    // The ordered and the unordered read of one table each keep their own order.
    EXPECT_EQ(Column(db->ReadTable("Workers", "Name"), "Name"),
              (std::vector<std::string>{"Dana O'Neil", "Mei Chen", "Raj Patel"}));
    EXPECT_EQ(Column(db->ReadTable("Workers"), "Name"), (std::vector<std::string>{"Raj Patel", "Dana O'Neil", "Mei Chen"}));

    // A read that fails half way leaves its statement ready for the next value.
    std::string path = ScenarioWithRows("half-read", "INSERT INTO Tasks (Id, Name) VALUES (1, 'One'), (2, x'00ff'), (3, 'Three');");
    SqliteScenarioDatabase mixed(path);
    // The whole-table read stops at row 2 with TypeMismatch.
    EXPECT_EQ(ErrorOf([&] { mixed.ReadTable("Tasks"); }).Number(), ErrorNumber::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { mixed.ReadWhere("Tasks", "Id", Variant(int32_t{2})); }).Number(), ErrorNumber::TypeMismatch);
    // After that failure, the same query bound to another value still returns its row.
    EXPECT_EQ(Column(mixed.ReadWhere("Tasks", "Id", Variant(int32_t{3})), "Name"), (std::vector<std::string>{"Three"}));
    // Repeating the failed read fails the same way, rather than resuming part way through.
    EXPECT_EQ(ErrorOf([&] { mixed.ReadTable("Tasks"); }).Number(), ErrorNumber::TypeMismatch);
    EXPECT_EQ(Column(mixed.ReadWhere("Tasks", "Id", Variant(int32_t{1})), "Name"), (std::vector<std::string>{"One"}));
}

TEST(SqliteScenarioDatabase, RefusesUnknownTablesFieldsAndNonIdentifiers) {
    auto db = OpenFixture();
    // An unknown table is a database error, and the description quotes the name.
    RuntimeError error = ErrorOf([&] { db->ReadTable("Projects"); });
    EXPECT_EQ(error.Number(), ErrorNumber::DatabaseError);
    EXPECT_NE(error.Description().find("'Projects'"), std::string::npos);
    EXPECT_EQ(ErrorOf([&] { db->RowCount("Projects"); }).Number(), ErrorNumber::DatabaseError);

    error = ErrorOf([&] { db->ReadWhere("Tasks", "Owner", Variant("x")); });
    EXPECT_EQ(error.Number(), ErrorNumber::FieldNotFound);
    // The error's source names the unknown field.
    EXPECT_NE(error.Source().find("Owner"), std::string::npos);
    EXPECT_EQ(ErrorOf([&] { db->ReadTable("Tasks", "Priority"); }).Number(), ErrorNumber::FieldNotFound);

    // Each of these names is refused as an argument: a statement separator, a quote, an empty
    // name, a leading digit and a qualified name.
    for (const std::string bad : {"Tasks; DROP TABLE Tasks", "Tasks\"", "", "1Tasks", "sqlite_schema.x"})
        EXPECT_EQ(ErrorOf([&] { db->ReadTable(bad); }).Number(), ErrorNumber::InvalidArgument) << bad;
    // A field name carrying an expression is refused the same way.
    EXPECT_EQ(ErrorOf([&] { db->ReadWhere("Tasks", "Id = Id OR Id", Variant(1)); }).Number(),
              ErrorNumber::InvalidArgument);
    // The table still holds seven rows after all the refused names.
    EXPECT_EQ(db->RowCount("Tasks"), 7);
}

TEST(SqliteScenarioDatabase, RefusesBinaryValuesWithTheirField) {
    std::string path = ScenarioWithRows("blob", "INSERT INTO Tasks (Id, Name) VALUES (1, x'00ff');");
    RuntimeError error = ErrorOf([&] { SqliteScenarioDatabase(path).ReadTable("Tasks"); });
    EXPECT_EQ(error.Number(), ErrorNumber::TypeMismatch);
    // The description names the field that held the binary value.
    EXPECT_NE(error.Description().find("'Name'"), std::string::npos);
}

TEST(SqliteScenarioDatabase, ConnectionCannotWrite) {
    // SqliteConnection opens the file so that SQLite itself refuses both data changes and schema
    // changes with SQLITE_READONLY.
    SqliteConnection connection(test::FixtureDatabasePath());
    EXPECT_EQ(sqlite3_exec(connection.Handle(), "DELETE FROM Tasks", nullptr, nullptr, nullptr), SQLITE_READONLY);
    EXPECT_EQ(sqlite3_exec(connection.Handle(), "CREATE TABLE Extra (x)", nullptr, nullptr, nullptr), SQLITE_READONLY);
    // The fixture is unchanged, so later tests still see seven tasks.
    EXPECT_EQ(OpenFixture()->RowCount("Tasks"), 7);
}

}  // namespace
}  // namespace qm
