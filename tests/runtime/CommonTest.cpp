/*
 * Checks the shared runtime helpers against a settings store held in memory: reading and writing
 * application settings and typed key values, choosing and opening the scenario database file,
 * naming working days, indexing grid cells and condensing grid rows. The fixtures point the
 * platform's settingsStore, programFolder or openDatabase hooks at objects the test owns, inside a
 * test::PlatformScope. The path tests build a fresh Data folder under the test temporary
 * directory. MemoryGrid stands in for a TextGrid as one flat row-major vector, so Fgi and
 * CondenseGrid can be checked against plain lists of rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/Common.h"
#include "runtime/Registry.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextGrid.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;

class SettingsStoreTest : public ::testing::Test {
protected:
    // The pointer is set in the constructor body, after scope_ and store_ are built in declaration
    // order, so every test in this fixture reads and writes store_.
    SettingsStoreTest() { Platform().settingsStore = &store_; }
    test::PlatformScope scope_;
    test::MemorySettingsStore store_;
};

TEST_F(SettingsStoreTest, AppValuesReadTheirDefaultWhenMissingOrEmpty) {
    EXPECT_EQ(GetAppRegKeyValue("SessionFile", "none"), "none");
    // An empty saved text counts as missing, so the next read gives the default, not an empty
    // string.
    SaveAppRegKeyValue("SessionFile", "");
    EXPECT_EQ(GetAppRegKeyValue("SessionFile", "none"), "none");
    SaveAppRegKeyValue("SessionFile", "/home/x/Week 3.qlf");
    // The value name is matched without regard to case: "sessionfile" finds what was saved as
    // "SessionFile".
    EXPECT_EQ(GetAppRegKeyValue("sessionfile", "none"), "/home/x/Week 3.qlf");
    // Application values are kept as text Variants under AppSettingsKeyPath.
    EXPECT_EQ(store_.Query(AppSettingsKeyPath, "SessionFile"), Variant("/home/x/Week 3.qlf"));
    // A whole number written as RegDword comes back from GetAppRegKeyValue as its decimal text,
    // 120 as "120".
    SetRegKeyValue(AppSettingsKeyPath, "PlanningLeft", int32_t{120}, RegDword);
    EXPECT_EQ(GetAppRegKeyValue("PlanningLeft", "0"), "120");
}

TEST_F(SettingsStoreTest, KeyValuesAreTextsOrWholeNumbersByType) {
    const std::string key = "Software\\Other\\Page Setup";
    EXPECT_TRUE(QueryRegKeyValue(key, "header").IsEmpty());
    // A RegDword write rounds a double to a 32-bit whole number: 12.6 is stored as 13.
    SetRegKeyValue(key, "header", 12.6, RegDword);
    EXPECT_EQ(QueryRegKeyValue(key, "header"), Variant(int32_t{13}));
    // RegSz stores the value's text, so the int16 7 reads back as "7".
    SetRegKeyValue(key, "header", int16_t{7}, RegSz);
    EXPECT_EQ(QueryRegKeyValue(key, "header"), Variant("7"));
    // With type 3 nothing is stored, so the later read of "footer" stays empty.
    SetRegKeyValue(key, "footer", "ignored", 3);
    EXPECT_TRUE(QueryRegKeyValue(key, "footer").IsEmpty());
}

TEST(SettingsStore, WithoutAStoreReadsGiveDefaultsAndWritesDoNothing) {
    test::PlatformScope scope;
    // With no store, saves are dropped and reads give the default or an empty Variant.
    Platform().settingsStore = nullptr;
    SaveAppRegKeyValue("PW", "secret");
    SetRegKeyValue("Key", "Name", int32_t{1}, RegDword);
    EXPECT_EQ(GetAppRegKeyValue("PW", "tulip"), "tulip");
    EXPECT_TRUE(QueryRegKeyValue("Key", "Name").IsEmpty());
}

class ScenarioPathTest : public SettingsStoreTest {
protected:
    ScenarioPathTest() {
        folder_ = fs::path(test::TestTempDir()) / "program";
        // Each test starts from an empty program folder holding only Data, so which .db files
        // exist is set by Touch alone.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Data");
        Platform().programFolder = folder_.string();
    }
    // Writes an empty file under Data; only whether the file exists matters to the path choice.
    void Touch(const std::string& name) { std::ofstream(folder_ / "Data" / name) << ""; }
    fs::path folder_;
};

TEST_F(ScenarioPathTest, TheDefaultIsSimpleWhenPresentElseDemo) {
    std::string data = folder_.generic_string() + "/Data/";
    // With no Database setting and no simple.db in Data, the default is demo.db, written with
    // forward slashes.
    EXPECT_EQ(DBDefault(), data + "demo.db");
    EXPECT_EQ(DBName(), "demo.db");
    Touch("simple.db");
    EXPECT_EQ(DBDefault(), data + "simple.db");
    EXPECT_EQ(DBName(), "simple.db");
    // The connect string splits the path into the file name (Dbq) and its folder with a trailing
    // slash (DefaultDir); with no DBPassword setting the password is a fixed built-in one.
    EXPECT_EQ(DBAccessConnect(),
              "Driver={Microsoft Access Driver (*.mdb)};Dbq=simple.db;DefaultDir=" + data + ";Uid=Admin;Pwd=quartz;");
}

TEST_F(ScenarioPathTest, TheDatabaseSettingChoosesTheFile) {
    SaveAppRegKeyValue("Database", "C:\\Scenarios\\Harbour.db");
    SaveAppRegKeyValue("DBPassword", "granite");
    // Backslashes in the stored path become forward slashes: C:\Scenarios\Harbour.db turns into
    // C:/Scenarios/Harbour.db.
    EXPECT_EQ(ScenarioDatabasePath(), "C:/Scenarios/Harbour.db");
    EXPECT_EQ(DBName(), "Harbour.db");
    EXPECT_EQ(DBAccessConnect(),
              "Driver={Microsoft Access Driver (*.mdb)};Dbq=Harbour.db;DefaultDir=C:/Scenarios/;Uid=Admin;Pwd=granite;");
    SaveAppRegKeyValue("Database", "plain.db");
    EXPECT_EQ(DBName(), "plain.db");
    // A bare file name has no folder part, so DefaultDir is left empty while the saved password
    // still applies.
    EXPECT_EQ(DBAccessConnect(), "Driver={Microsoft Access Driver (*.mdb)};Dbq=plain.db;DefaultDir=;Uid=Admin;Pwd=granite;");
}

TEST_F(ScenarioPathTest, OpeningTheScenarioUsesThePlatformsReader) {
    // Before a reader is installed, opening raises DatabaseError.
    EXPECT_EQ(ErrorOf([] { OpenScenarioDatabase(); }), ErrorNumber::DatabaseError);
    std::string opened;
    // The hook only records the path it is given and returns an empty pointer; the path handed
    // over is all that is checked.
    Platform().openDatabase = [&](const std::string& path) {
        opened = path;
        return std::unique_ptr<ScenarioDatabase>();
    };
    SaveAppRegKeyValue("Database", "D:\\x\\fixture.db");
    OpenScenarioDatabase();
    EXPECT_EQ(opened, "D:/x/fixture.db");
}

TEST(Common, DayToStrNamesTheWorkingDays) {
    struct Case { int32_t day; const char* name; };
    // Days 1 to 5 name Monday to Friday; 0, 9 and -1 all fall through to Friday.
    for (Case c : {Case{1, "Monday"}, {2, "Tuesday"}, {3, "Wednesday"}, {4, "Thursday"}, {5, "Friday"}, {0, "Friday"},
                   {9, "Friday"}, {-1, "Friday"}})
        EXPECT_EQ(DayToStr(c.day), c.name) << c.day;
}

// A grid of texts in memory, rows given as lists of cells.
class MemoryGrid final : public TextGrid {
public:
    // Each row is padded or cut to cols cells before it is appended, so cells_ always holds whole
    // rows; MemoryGrid(33, {{}}) is one row of 33 empty cells.
    MemoryGrid(int32_t cols, std::vector<std::vector<std::string>> rows) : cols_(cols) {
        for (auto& row : rows) {
            row.resize(static_cast<size_t>(cols));
            cells_.insert(cells_.end(), row.begin(), row.end());
        }
    }
    // Assumes cols_ is positive.
    int32_t Rows() const override { return static_cast<int32_t>(cells_.size()) / cols_; }
    int32_t Cols() const override { return cols_; }
    // at() throws std::out_of_range for an index past the stored cells.
    std::string TextArray(int32_t index) const override { return cells_.at(static_cast<size_t>(index)); }
    void SetTextArray(int32_t index, const std::string& text) override { cells_.at(static_cast<size_t>(index)) = text; }
    // Cuts the flat cells back into rows of cols_ so the result compares directly with the
    // expected lists.
    std::vector<std::vector<std::string>> RowsOfCells() const {
        std::vector<std::vector<std::string>> rows;
        for (size_t i = 0; i < cells_.size(); i += static_cast<size_t>(cols_))
            rows.emplace_back(cells_.begin() + static_cast<std::ptrdiff_t>(i), cells_.begin() + static_cast<std::ptrdiff_t>(i) + cols_);
        return rows;
    }

private:
    int32_t cols_;
    std::vector<std::string> cells_;
};

TEST(Common, FgiIsTheRowMajorIndexWithinSixteenBits) {
    MemoryGrid grid(33, {{}});
    EXPECT_EQ(Fgi(grid, 0, 0), 0);
    // Fgi is row times Cols plus column: with 33 columns, 2*33+5 = 71, and 992*33+31 = 32767, the
    // largest 16-bit value, so column 32 overflows.
    EXPECT_EQ(Fgi(grid, 2, 5), 71);
    EXPECT_EQ(Fgi(grid, 992, 31), 32767);
    EXPECT_EQ(ErrorOf([&] { Fgi(grid, 992, 32); }), ErrorNumber::Overflow);
}

TEST(Common, CondenseGridMovesFilledRowsUpInOrder) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case { const char* name; Rows before; Rows after; };
    // Row 0 is a heading and never moves; a row counts as filled by its column 0 text, and filled
    // rows are copied up over unfilled ones. When a row moves, the rows after the last filled one
    // are cleared; when none moves, the grid is left as it was, stray text included.
    const Case cases[] = {
        {"one gap", {{"H", "h"}, {"a", "1"}, {"", ""}, {"c", "3"}}, {{"H", "h"}, {"a", "1"}, {"c", "3"}, {"", ""}}},
        {"nothing below the gap", {{"H", "h"}, {"a", "1"}, {"", ""}, {"", ""}}, {{"H", "h"}, {"a", "1"}, {"", ""}, {"", ""}}},
        {"text only beyond column 0 is overwritten",
         {{"H", "h"}, {"", "stray"}, {"b", "2"}, {"", "x"}, {"d", "4"}},
         {{"H", "h"}, {"b", "2"}, {"d", "4"}, {"", ""}, {"", ""}}},
        {"heading row stays even when empty", {{"", ""}, {"", ""}, {"", ""}, {"a", "1"}}, {{"", ""}, {"a", "1"}, {"", ""}, {"", ""}}},
        {"trailing text beyond column 0 stays", {{"H", "h"}, {"a", "1"}, {"", "z"}}, {{"H", "h"}, {"a", "1"}, {"", "z"}}},
    };
    for (const Case& c : cases) {
        // Each case is condensed on a fresh two-column grid.
        MemoryGrid grid(2, c.before);
        CondenseGrid(grid);
        EXPECT_EQ(grid.RowsOfCells(), c.after) << c.name;
    }
}

}  // namespace
}  // namespace qm
