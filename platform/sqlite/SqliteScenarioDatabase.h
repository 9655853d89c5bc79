#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sqlite/SqliteConnection.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

// The scenario database in a SQLite file, opened read-only.
//
// Values come back as the scenario's fields hold them: INTEGER as a 32-bit integer (a double
// when it does not fit), REAL as a double, TEXT as text, NULL as Null. Fields declared BOOLEAN
// (stored 0 for False, 1 for True) come back as booleans, so "equals False" is a plain test
// and a Null flag is neither. Binary fields are refused.
//
// Looked-for values are bound, never joined into the query. A number bound against a number
// field compares as a number; text bound against a number field compares as a number when it
// reads as one ("007" finds Id 7, as an unquoted id did), while against a text field it
// compares as text ("007" does not find "7"). Text keys that were matched without regard to
// case are declared COLLATE NOCASE in the schema.
//
// Each query text is prepared once and its statement kept, to be reset and bound afresh on each
// read. Like its connection, the object belongs to the thread that runs the model.
class SqliteScenarioDatabase : public ScenarioDatabase {
public:
    // Raises a RuntimeError naming the file when it is missing or not a database.
    explicit SqliteScenarioDatabase(const std::string& path);

    std::vector<ScenarioRow> ReadTable(const std::string& table, const std::string& orderBy = {}) override;
    std::vector<ScenarioRow> ReadWhere(const std::string& table, const std::string& field, const Variant& value,
                                       const std::string& orderBy = {}) override;
    int64_t RowCount(const std::string& table) override;
    std::string Path() const override { return connection_.Path(); }

private:
    // The table's field names, after checking that the table exists; kept per table.
    const std::vector<std::string>& Fields(const std::string& table);
    void RequireField(const std::string& table, const std::string& field);
    std::vector<ScenarioRow> Select(const std::string& table, const std::string& whereField, const Variant* value,
                                    const std::string& orderBy);

    // The statement of this query text, prepared on its first use and kept for the next ones.
    sqlite3_stmt* Prepared(const std::string& sql);

    SqliteConnection connection_;
    std::map<std::string, std::vector<std::string>> fields_;
    // Declared after the connection: the statements are finalized before it closes.
    std::unordered_map<std::string, SqliteConnection::Statement> statements_;
};

// Makes Platform().openDatabase open SQLite scenario files, keeping the current one open between
// reads (see ScenarioDatabaseCache).
void InstallSqliteScenarioDatabase();

}  // namespace qm
