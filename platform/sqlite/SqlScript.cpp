/*
 * Builds the database under the target's name plus ".partial" and renames it over the target only
 * after every script has run, so the target is either the old file or a complete new one.
 */
#include "platform/sqlite/SqlScript.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

namespace {
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(ErrorNumber::DatabaseError, "SqlScript", "Cannot read the SQL file '" + path + "'.");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

void BuildDatabaseFromSql(const std::vector<std::string>& sqlFiles, const std::string& databasePath) {
    std::filesystem::path target(databasePath);
    std::filesystem::path partial = target;
    partial += ".partial";
    std::error_code ignored;
    // A partial file left by an earlier interrupted build would otherwise receive these scripts on
    // top of its old tables.
    std::filesystem::remove(partial, ignored);

    // Every SQL file is read before the partial file exists, so an unreadable one leaves nothing behind.
    std::vector<std::string> scripts;
    for (const auto& file : sqlFiles) scripts.push_back(ReadWholeFile(file));

    sqlite3* db = nullptr;
    // SQLite may hand back a handle even when opening fails, so it is closed before raising; only
    // a missing handle means memory ran out.
    if (sqlite3_open(partial.string().c_str(), &db) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        Raise(ErrorNumber::DatabaseError, "SqlScript", "Cannot create '" + partial.string() + "': " + message);
    }
    for (size_t i = 0; i < sqlFiles.size(); ++i) {
        const std::string& file = sqlFiles[i];
        char* error = nullptr;
        // Runs every statement of one file in turn, stopping at the first that fails.
        if (sqlite3_exec(db, scripts[i].c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            sqlite3_close(db);
            std::filesystem::remove(partial, ignored);
            Raise(ErrorNumber::DatabaseError, "SqlScript", "SQL error in '" + file + "': " + message);
        }
    }
    // Closing before the rename ends all writes to the partial file.
    sqlite3_close(db);
    std::error_code renameError;
    std::filesystem::rename(partial, target, renameError);
    if (renameError) {
        std::filesystem::remove(partial, ignored);
        Raise(ErrorNumber::DatabaseError, "SqlScript",
              "Cannot replace '" + target.string() + "': " + renameError.message());
    }
}

}  // namespace qm
