#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

// One read-only connection to a SQLite file, opened immutable: the file must not change while
// the connection is open (ScenarioDatabaseCache opens a changed file anew). The file must exist
// and be an undamaged database: both are checked once, when the connection opens, so a missing
// or damaged file fails here with its name rather than at a query or not at all.
class SqliteConnection {
public:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // A compiled statement; raises a RuntimeError naming the file and SQLite's message.
    Statement Prepare(const std::string& sql) const;
    // Raises a RuntimeError naming the file, what was being done and SQLite's last message.
    [[noreturn]] void Fail(const std::string& doing) const;

    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }

private:
    void CheckIntegrity() const;

    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace qm
