/*
 * Answers the model's scenario reads from one SQLite connection. Every read checks its table and
 * field names, then finds or builds the SQL for that table, filter and order. One prepared
 * statement is reused per SQL text, with the looked-for value bound anew each time. Field names
 * are read once per table and shared by every row returned, each row carrying its rowid and its
 * values as Variants. InstallSqliteScenarioDatabase routes the platform's database opener through
 * a cache kept for the program's life.
 */
#include "platform/sqlite/SqliteScenarioDatabase.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <type_traits>
#include <variant>

#include "platform/sqlite/ScenarioDatabaseCache.h"
#include "runtime/Platform.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {
constexpr const char* kSource = "SqliteScenarioDatabase";

// One to 64 characters, a letter or underscore first, then letters, digits or underscores:
// "Task_2" passes, "2Task" and "Task Name" fail. With these characters alone, Quoted needs no
// escaping.
bool IsPlainIdentifier(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name.front())) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// Table and field names come from the program's code; anything else is refused before it
// could reach query text.
void RequireIdentifier(const std::string& name) {
    if (!IsPlainIdentifier(name))
        Raise(ErrorNumber::InvalidArgument, kSource, "'" + name + "' is not a plain table or field name.");
}

std::string Quoted(const std::string& name) {
    RequireIdentifier(name);
    return "\"" + name + "\"";
}

// The value fills placeholder ?1 of a filter. SQLite copies text, so the string need not outlive
// the call. True and false become 1 and 0, so they compare equal to booleans stored as 1 and 0.
void Bind(sqlite3_stmt* statement, int index, const Variant& value, const std::string& field) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
                sqlite3_bind_int(statement, index, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                sqlite3_bind_int(statement, index, v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                sqlite3_bind_double(statement, index, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, EmptyValue> || std::is_same_v<T, NullValue>) {
                sqlite3_bind_null(statement, index);  // equals nothing, so no row matches
            } else {
                // Every variant alternative not listed above is refused here.
                Raise(ErrorNumber::TypeMismatch, kSource, "An array cannot be looked for in field '" + field + "'.");
            }
        },
        value.Raw());
}

// One use of a kept statement: resets it when the use ends, however it ends, so it holds no
// read open and is ready for the next use.
class StatementUse {
public:
    explicit StatementUse(const SqliteScenarioDatabase::KeptStatement& kept) : kept_(kept) {}
    // Runs also when Bind or ColumnValue raises in the middle of a read, during unwinding.
    ~StatementUse() { sqlite3_reset(kept_.statement.get()); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return kept_.statement.get(); }
    bool DeclaredBoolean(int column) const { return kept_.booleanColumns[static_cast<size_t>(column)]; }

private:
    const SqliteScenarioDatabase::KeptStatement& kept_;
};

// The type the column was declared with in its table, matched without regard to case: "boolean"
// counts, "BOOL" does not. Expressions such as rowid or count(*) have no declared type and never
// count.
bool DeclaredBoolean(sqlite3_stmt* statement, int column) {
    const char* declared = sqlite3_column_decltype(statement, column);
    return declared && EqualsNoCase(declared, "BOOLEAN");
}

Variant ColumnValue(const StatementUse& use, int column, const std::string& table) {
    sqlite3_stmt* statement = use.get();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return Variant::Null();
    // Whole numbers in 32-bit range stay integers; larger ones become doubles, e.g. 3000000000
    // comes back as 3000000000.0. A BOOLEAN column gives true for any nonzero value, e.g. 2.
    case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(statement, column);
        if (use.DeclaredBoolean(column)) return Variant(number != 0);
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
            return Variant(static_cast<int32_t>(number));
        return Variant(static_cast<double>(number));
    }
    case SQLITE_FLOAT: {
        double number = sqlite3_column_double(statement, column);
        if (use.DeclaredBoolean(column)) return Variant(number != 0.0);
        return Variant(number);
    }
    case SQLITE_TEXT: {
        // The byte count is read after the text, so it measures the UTF-8 text just returned, zero
        // bytes included.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return Variant(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))));
    }
    default:
        Raise(ErrorNumber::TypeMismatch, kSource,
              "Field '" + std::string(sqlite3_column_name(statement, column)) + "' of table '" + table +
                  "' holds binary data, which a scenario field cannot hold.");
    }
}
}  // namespace

SqliteScenarioDatabase::SqliteScenarioDatabase(const std::string& path) : connection_(path) {}

// Statements are kept by their exact SQL text. Each result column gets a flag for a declared
// BOOLEAN type, worked out once at preparation rather than at every value read.
const SqliteScenarioDatabase::KeptStatement& SqliteScenarioDatabase::Prepared(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    KeptStatement kept{connection_.Prepare(sql), {}};
    for (int i = 0; i < sqlite3_column_count(kept.statement.get()); ++i)
        kept.booleanColumns.push_back(DeclaredBoolean(kept.statement.get(), i));
    return statements_.emplace(sql, std::move(kept)).first->second;
}

const SqliteScenarioDatabase::FieldNames& SqliteScenarioDatabase::Fields(const std::string& table) {
    RequireIdentifier(table);
    // Keyed by the folded name, so "tasks" and "Tasks" share one entry.
    std::string key = FoldCase(table);
    if (auto found = fields_.find(key); found != fields_.end()) return found->second;

    // Looking the table up first gives a message naming the database and the table, instead of a
    // prepare failure.
    StatementUse lookup(Prepared("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    sqlite3_bind_text(lookup.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    int step = sqlite3_step(lookup.get());
    if (step == SQLITE_DONE)
        Raise(ErrorNumber::DatabaseError, kSource,
              "The scenario database '" + connection_.Path() + "' has no table '" + table + "'.");
    if (step != SQLITE_ROW) connection_.Fail("looking for table '" + table + "'");

    // Only prepared, never stepped, and not kept: its column names are the table's fields in
    // declared order.
    auto all = connection_.Prepare("SELECT * FROM " + Quoted(table));
    auto names = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < sqlite3_column_count(all.get()); ++i) names->emplace_back(sqlite3_column_name(all.get(), i));
    return fields_.emplace(key, std::move(names)).first->second;
}

// Both names are checked for plain characters; the field matches without regard to case.
void SqliteScenarioDatabase::RequireField(const std::string& table, const std::string& field) {
    RequireIdentifier(field);
    for (const auto& name : *Fields(table))
        if (EqualsNoCase(name, field)) return;
    Raise(ErrorNumber::FieldNotFound, table + "." + field,
          "Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

const SqliteScenarioDatabase::Query& SqliteScenarioDatabase::QueryFor(const std::string& table,
                                                                      const std::string* whereField,
                                                                      const std::string& orderBy) {
    // Plain names hold no line break, so the key tells every read apart; only checked reads
    // are kept.
    std::string key = (whereField ? "W" : "T") + table + '\n' + (whereField ? *whereField : "") + '\n' + orderBy;
    if (auto found = queries_.find(key); found != queries_.end()) return found->second;

    const FieldNames& names = Fields(table);
    // The rowid after the fields: the row's place as stored, for messages about the row.
    std::string sql = "SELECT *, rowid FROM " + Quoted(table);
    if (whereField) {
        RequireField(table, *whereField);
        sql += " WHERE " + Quoted(*whereField) + " = ?1";
    }
    sql += " ORDER BY ";
    if (!orderBy.empty()) {
        RequireField(table, orderBy);
        sql += Quoted(orderBy) + ", ";
    }
    sql += "rowid";  // stored order, and the tie-break of an ordering
    return queries_.emplace(std::move(key), Query{&Prepared(sql), names}).first->second;
}

std::vector<ScenarioRow> SqliteScenarioDatabase::Select(const std::string& table, const std::string& whereField,
                                                        const Variant* value, const std::string& orderBy) {
    const Query& query = QueryFor(table, value ? &whereField : nullptr, orderBy);
    StatementUse statement(*query.statement);
    // The kept statement is reused, so the value is bound again on each read.
    if (value) Bind(statement.get(), 1, *value, whereField);
    std::vector<ScenarioRow> rows;
    int step;
    // With n fields, columns 0 to n-1 are the fields and column n is the rowid, e.g. 5 fields put
    // the rowid in column 5.
    const int rowid = static_cast<int>(query.names->size());
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<Variant> values;
        values.reserve(query.names->size());
        for (int i = 0; i < rowid; ++i) values.push_back(ColumnValue(statement, i, table));
        rows.emplace_back(query.names, std::move(values), sqlite3_column_int64(statement.get(), rowid));
    }
    // Any step result other than a row or the end, such as a read error, raises with the file's
    // name.
    if (step != SQLITE_DONE) connection_.Fail("reading table '" + table + "'");
    return rows;
}

std::vector<ScenarioRow> SqliteScenarioDatabase::ReadTable(const std::string& table, const std::string& orderBy) {
    return Select(table, {}, nullptr, orderBy);
}

std::vector<ScenarioRow> SqliteScenarioDatabase::ReadWhere(const std::string& table, const std::string& field,
                                                           const Variant& value, const std::string& orderBy) {
    return Select(table, field, &value, orderBy);
}

int64_t SqliteScenarioDatabase::RowCount(const std::string& table) {
    // Called for its check: a missing table raises with its name before the count is prepared.
    Fields(table);
    StatementUse statement(Prepared("SELECT count(*) FROM " + Quoted(table)));
    if (sqlite3_step(statement.get()) != SQLITE_ROW) connection_.Fail("counting table '" + table + "'");
    return sqlite3_column_int64(statement.get(), 0);
}

void InstallSqliteScenarioDatabase() {
    // Static, so one cache and its kept connection serve every open for the rest of the program.
    static ScenarioDatabaseCache cache(
        [](const std::string& path) { return std::make_shared<SqliteScenarioDatabase>(path); });
    Platform().openDatabase = [](const std::string& path) { return cache.Open(path); };
}

}  // namespace qm
