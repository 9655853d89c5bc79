#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/ScenarioDatabase.h"

namespace qm {

// Keeps the current scenario database open for the session. Every open of the same file hands
// out the one connection, with the statements it has prepared, instead of opening the file and
// reading its schema again. The connection is replaced when another path is asked for, or when
// the file at the path is no longer the one that was opened (deleted, rebuilt or rewritten: its
// device, inode, size or times differ), so a session started on a changed scenario reads the
// new file. A failed open is not kept: the next open tries the file again and fails the same way.
// A reader handed out earlier keeps the connection it was given until it is destroyed.
//
// Threading: the model runs on one thread (the windows' thread, or the headless driver's), and
// the cache and the connection it keeps belong to that thread; no other thread may open or read
// the scenario through them.
class ScenarioDatabaseCache {
public:
    // Opens a file; raises a RuntimeError naming it on failure.
    using Opener = std::function<std::shared_ptr<ScenarioDatabase>(const std::string& path)>;

    explicit ScenarioDatabaseCache(Opener open);

    // A reader of the file at `path`, sharing the kept connection when it is still that file's.
    std::unique_ptr<ScenarioDatabase> Open(const std::string& path);

private:
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const FileIdentity& other) const;
    };
    static std::optional<FileIdentity> IdentityOf(const std::string& path);

    Opener open_;
    std::string path_;
    FileIdentity identity_;
    std::shared_ptr<ScenarioDatabase> database_;
};

}  // namespace qm
