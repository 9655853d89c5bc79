#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

class ScenarioDatabase;
class TextGrid;

// The scenario database: the file the "Database" setting names, else the default below.
// Stored paths may hold backslashes; they are turned into slashes.

// "Data/simple.db" in the program folder when that file exists, else "Data/demo.db" there.
std::string DBDefault();
// The current scenario database's path.
std::string ScenarioDatabasePath();
// The current database's file name (its path after the last slash).
std::string DBName();
// The database password: the "DBPassword" setting, "quartz" when unset. Never log or show it.
std::string DBPassword();
// The connection text of the current database (holds the password: never log or show it).
std::string DBAccessConnect();
// Opens the current scenario database read-only through Platform().openDatabase.
std::unique_ptr<ScenarioDatabase> OpenScenarioDatabase();

// A stored path with its backslashes turned into slashes.
std::string ToSlashPath(std::string path);

// "Monday" to "Thursday" for 1 to 4, "Friday" for every other day.
std::string DayToStr(int32_t day);

// The flat index of a grid cell; overflow (6) beyond the 16-bit range.
int16_t Fgi(const TextGrid& grid, int16_t row, int16_t col);
// Moves the rows that have text in column 0 up over the rows that have none, keeping their
// order; the rows below them end empty. Row 0 (the headings) stays.
void CondenseGrid(TextGrid& grid);

}  // namespace qm
