#include "platform/sqlite/ScenarioDatabaseCache.h"

#include <sys/stat.h>

#include <utility>

namespace qm {

namespace {

// A reader that forwards to a connection it shares with the cache and with other readers.
class SharedScenarioDatabase final : public ScenarioDatabase {
public:
    explicit SharedScenarioDatabase(std::shared_ptr<ScenarioDatabase> database) : database_(std::move(database)) {}

    std::vector<ScenarioRow> ReadTable(const std::string& table, const std::string& orderBy) override {
        return database_->ReadTable(table, orderBy);
    }
    std::vector<ScenarioRow> ReadWhere(const std::string& table, const std::string& field, const Variant& value,
                                       const std::string& orderBy) override {
        return database_->ReadWhere(table, field, value, orderBy);
    }
    int64_t RowCount(const std::string& table) override { return database_->RowCount(table); }
    std::string Path() const override { return database_->Path(); }

private:
    std::shared_ptr<ScenarioDatabase> database_;
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool ScenarioDatabaseCache::FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

ScenarioDatabaseCache::ScenarioDatabaseCache(Opener open) : open_(std::move(open)) {}

std::optional<ScenarioDatabaseCache::FileIdentity> ScenarioDatabaseCache::IdentityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::unique_ptr<ScenarioDatabase> ScenarioDatabaseCache::Open(const std::string& path) {
    const std::optional<FileIdentity> identity = IdentityOf(path);
    if (!database_ || !identity || path != path_ || !(*identity == identity_)) {
        database_.reset();
        // Without an identity (the file is missing or cannot be looked at) the opener gives the
        // error; should it open anyway, the reader is not kept.
        if (!identity) return std::make_unique<SharedScenarioDatabase>(open_(path));
        database_ = open_(path);
        path_ = path;
        identity_ = *identity;
    }
    return std::make_unique<SharedScenarioDatabase>(database_);
}

}  // namespace qm
