#pragma once

#include <map>
#include <memory>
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
// reads as one ("007" finds Id 7), while against a text field it compares as text ("007" does
// not find "7"). Text keys looked up without regard to case are declared COLLATE NOCASE in the
// schema.
//
// A read's names are checked and its query prepared on its first use; the statement is kept, to
// be reset and bound afresh on each later read. Like its connection, the object belongs to the
// thread that runs the model.
class SqliteScenarioDatabase : public ScenarioDatabase {
public:
    // Raises a RuntimeError naming the file when it is missing or not a database.
    explicit SqliteScenarioDatabase(const std::string& path);

    std::vector<ScenarioRow> ReadTable(const std::string& table, const std::string& orderBy = {}) override;
    std::vector<ScenarioRow> ReadWhere(const std::string& table, const std::string& field, const Variant& value,
                                       const std::string& orderBy = {}) override;
    int64_t RowCount(const std::string& table) override;
    std::string Path() const override { return connection_.Path(); }

    // A prepared statement kept for its query text, with what its result columns declare.
    struct KeptStatement {
        SqliteConnection::Statement statement;
        // Per result column: declared BOOLEAN (see above).
        std::vector<bool> booleanColumns;
    };

private:
    // The table's field names, after checking that the table exists; kept per table and shared
    // by the rows read from it.
    using FieldNames = std::shared_ptr<const std::vector<std::string>>;
    const FieldNames& Fields(const std::string& table);
    void RequireField(const std::string& table, const std::string& field);
    // A read checked once for its table and field names: its kept statement and the names of
    // the fields it returns.
    struct Query {
        const KeptStatement* statement;
        FieldNames names;
    };
    // The read of `table` (where `whereField` equals a bound value, when given), ordered by
    // `orderBy` then stored order; checked and built on its first use, kept for the next ones.
    const Query& QueryFor(const std::string& table, const std::string* whereField, const std::string& orderBy);
    std::vector<ScenarioRow> Select(const std::string& table, const std::string& whereField, const Variant* value,
                                    const std::string& orderBy);

    // The statement of this query text, prepared on its first use and kept for the next ones.
    const KeptStatement& Prepared(const std::string& sql);

    SqliteConnection connection_;
    std::map<std::string, FieldNames> fields_;
    // Declared after the connection: the statements are finalized before it closes.
    std::unordered_map<std::string, KeptStatement> statements_;
    // By table and field names as the caller gave them.
    std::unordered_map<std::string, Query> queries_;
};

// Makes Platform().openDatabase open SQLite scenario files, keeping the current one open between
// reads (see ScenarioDatabaseCache).
void InstallSqliteScenarioDatabase();

}  // namespace qm
