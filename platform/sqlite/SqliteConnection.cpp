#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <filesystem>

#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

namespace {
constexpr const char* kSource = "SqliteConnection";

// A URI filename treats "?", "#" and "%" as syntax, so they are escaped; the rest of the
// path stays as it is.
std::string ReadOnlyUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro";
}
}  // namespace

void SqliteConnection::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        Raise(ErrorNumber::DatabaseError, kSource, "The scenario database '" + path + "' does not exist.");
    if (sqlite3_open_v2(ReadOnlyUri(path).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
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
