/*
 * Finds the scenario database from the "Database" setting or a default file in the program folder,
 * and builds its file name, connection text and opened reader from that one path. Each of those
 * calls asks GetAppRegKeyValue for the path again. The file also holds small helpers for day names
 * and text grids.
 */
#include "runtime/Common.h"

#include <algorithm>
#include <filesystem>

#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextGrid.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// The folder part of a path with its trailing slash, and the file name after it.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    // The last slash splits, so "a/b/c.db" gives "a/b/" and "c.db"; with no slash the folder is
    // empty.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace

// SplitPath looks only for '/', so stored paths pass through here first.
std::string ToSlashPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string DBDefault() {
    fs::path data = fs::path(ToSlashPath(Platform().programFolder)) / "Data";
    fs::path candidate = data / "simple.db";
    std::error_code error;
    // An error from exists counts as a missing file, so demo.db is chosen instead of throwing.
    if (!fs::exists(candidate, error)) candidate = data / "demo.db";
    return candidate.generic_string();
}

std::string ScenarioDatabasePath() { return ToSlashPath(GetAppRegKeyValue("Database", DBDefault())); }

std::string DBName() { return SplitPath(ScenarioDatabasePath()).second; }

std::string DBPassword() { return GetAppRegKeyValue("DBPassword", "quartz"); }

std::string DBAccessConnect() {
    // The folder keeps its trailing slash, so "Data/x.db" gives DefaultDir "Data/" and Dbq "x.db".
    auto [folder, file] = SplitPath(ScenarioDatabasePath());
    return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + file + ";DefaultDir=" + folder +
           ";Uid=Admin;Pwd=" + DBPassword() + ";";
}

std::unique_ptr<ScenarioDatabase> OpenScenarioDatabase() {
    if (!Platform().openDatabase)
        Raise(ErrorNumber::DatabaseError, "Quillmarsh.Common", "No scenario database reader is installed.");
    return Platform().openDatabase(ScenarioDatabasePath());
}

std::string DayToStr(int32_t day) {
    switch (day) {
    case 1: return "Monday";
    case 2: return "Tuesday";
    case 3: return "Wednesday";
    case 4: return "Thursday";
    default: return "Friday";
    }
}

int16_t Fgi(const TextGrid& grid, int16_t row, int16_t col) {
    // Widened before multiplying, so CheckedInt16 sees the true product: row 3, column 2 of a
    // 5-column grid gives 17.
    return CheckedInt16(static_cast<int64_t>(row) * grid.Cols() + col);
}

void CondenseGrid(TextGrid& grid) {
    const int32_t rows = grid.Rows();
    const int32_t cols = grid.Cols();
    auto cell = [cols](int32_t row, int32_t col) { return row * cols + col; };
    // Starts at 1 so the headings stay. With rows 1 "a", 2 empty, 3 empty, 4 "b", i=2 finds k=4
    // and row 4 moves to row 2.
    for (int32_t i = 1; i < rows; ++i) {
        if (!grid.TextArray(cell(i, 0)).empty()) continue;
        int32_t k = i + 1;
        while (k < rows && grid.TextArray(cell(k, 0)).empty()) ++k;
        if (k == rows) return;
        for (int32_t j = k; j < rows; ++j) {
            for (int32_t c = 0; c < cols; ++c) {
                // Each source is cleared after it is copied, and every destination lies above its
                // source, so no unread row is overwritten.
                grid.SetTextArray(cell(j - k + i, c), grid.TextArray(cell(j, c)));
                grid.SetTextArray(cell(j, c), std::string());
            }
        }
    }
}

}  // namespace qm
