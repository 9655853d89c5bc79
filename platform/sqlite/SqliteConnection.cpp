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
    // SQLite reads the file header lazily; reading the schema now tells a damaged file apart.
    try {
        Statement check = Prepare("SELECT count(*) FROM sqlite_schema");
        if (sqlite3_step(check.get()) != SQLITE_ROW) Fail("reading its table list");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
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
