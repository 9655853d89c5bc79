#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <filesystem>

#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

namespace {
constexpr const char* kSource = "SqliteConnection";

// The path as a SQLite URI filename, opened read-only and immutable. Every byte but letters,
// digits and "/-._~" is written as %HH, which SQLite decodes back: "?", "#" and "%" would
// otherwise be URI syntax. An absolute path gets an empty authority ("file:///..."), so a path
// that starts with "//" is not read as a host name.
std::string ImmutableUri(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 0xF];
        }
    }
    // Immutable: the scenario does not change while it is open, so SQLite takes no locks and
    // never checks the file for changes made by others.
    return uri + "?mode=ro&immutable=1";
}
}  // namespace

void SqliteConnection::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        Raise(ErrorNumber::DatabaseError, kSource, "The scenario database '" + path + "' does not exist.");
    if (sqlite3_open_v2(ImmutableUri(path).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        Raise(ErrorNumber::DatabaseError, kSource,
              "The scenario database '" + path + "' cannot be opened: " + message + ".");
    }
    // A double-quoted name that matches no column must be an error, never a text literal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    try {
        CheckIntegrity();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// SQLite reads a file lazily, so a damaged one would otherwise run until a query reaches the
// damage, or give wrong answers: an index that misses a row makes look-ups miss it. The full
// check, unlike the quick one, compares every index with its table; a scenario is small enough
// for it to take milliseconds. The first problem found is reported.
void SqliteConnection::CheckIntegrity() const {
    Statement check = Prepare("PRAGMA integrity_check(1)");
    if (sqlite3_step(check.get()) != SQLITE_ROW) Fail("checking its integrity");
    const auto* found = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string result = found ? found : "";
    if (result == "ok") return;
    // A problem of a page comes after a line naming the database ("*** in database main ***").
    if (result.starts_with("*** ") && result.find('\n') != std::string::npos) result.erase(0, result.find('\n') + 1);
    Raise(ErrorNumber::DatabaseError, kSource, "The scenario database '" + path_ + "' is damaged: " + result + ".");
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

SqliteConnection::Statement SqliteConnection::Prepare(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        Fail("preparing a query");
    }
    return Statement(statement);
}

void SqliteConnection::Fail(const std::string& doing) const {
    Raise(ErrorNumber::DatabaseError, kSource,
          "The scenario database '" + path_ + "' failed while " + doing + ": " + sqlite3_errmsg(db_) + ".");
}

}  // namespace qm
