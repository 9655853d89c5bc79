#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace qm {

// Replaces a file so that it holds either its old content or the whole new one. The content
// goes to a temporary file beside the target, "<target>.~qm-save-<12 random letters and
// digits>.tmp", is flushed to disk and then renamed over the target. Where that name would pass
// the folder's limit on a file's name, the target's name in it is cut short and a check of the
// whole name follows it, so that any name the folder takes can be saved.
//
// Only a regular file that may be written is replaced: a target that exists as anything else (a
// folder, a device, a FIFO, a socket, a link to anything but a regular file), a read-only file
// (one without any write permission, which is how a user protects it) and a file the process may
// not open for writing are refused before anything is written, as is a name longer than the
// folder takes, or a path longer than the system takes, the temporary file's beside it counted.
// A link to a regular file is kept: the file it names is the one replaced, with the
// temporary file beside it. The replaced file's permissions go to the new file, and its owner and
// group as far as the process may set them, so a private file stays private.
//
// The temporary file is created exclusively under a name that is free, so nothing already there
// is written through, and the writer holds a lock on it until it has been renamed or removed.
// The writer removes its temporary file when it is destroyed before Commit succeeded. A save
// interrupted for good (the process killed) leaves its temporary file behind, unlocked: a later
// successful save of the same target removes such files, and RemoveLeftovers those of a whole
// folder. Either removes only regular files of the process's owner, named exactly as the writer
// names its temporary files, that no writer holds: another save of the same name at the same
// time keeps its file.
//
// Open and Commit return false on failure; Failure() then names the file, what could not be done
// with it, and the cause.
class AtomicFileWriter {
public:
    // Gives the random part of a temporary name, twelve lowercase letters and digits.
    using NameSource = std::function<std::string()>;
    static std::string RandomNamePart();

    explicit AtomicFileWriter(std::string target, NameSource names = RandomNamePart);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Checks the target and creates the temporary file.
    bool Open();
    // Writes the bytes to the temporary file, flushes it, and renames it over the target. The
    // target is untouched when this fails, and the temporary file is gone: Open again to retry.
    bool Commit(const void* data, size_t size);
    // Whether a file stood in the target's place at the last Open.
    bool ReplacesAFile() const { return replacing_; }

    const std::string& Failure() const { return failure_; }
    // The system's error number of the failure, 0 when the failure is not the system's (a target
    // that is not a regular file, a read-only one, a name or a path too long).
    int FailureCause() const { return cause_; }

    // Removes from `folder` the temporary files of any target that saves killed part-way left
    // there, by the rule above; folders inside it are not looked into.
    static void RemoveLeftovers(const std::string& folder);

private:
    bool Fail(const std::string& file, const char* doing);
    bool Refuse(const std::string& why);
    bool CheckTarget();
    bool CreateTemporaryFile();
    bool KeepOwnerAndPermissions();
    void Discard();

    std::string target_;
    NameSource names_;
    // The regular file the rename replaces: the target, or the file a link target names.
    std::string replaced_;
    bool replacing_ = false;
    std::string temp_;
    int descriptor_ = -1;
    bool created_ = false;
    std::string failure_;
    int cause_ = 0;
};

}  // namespace qm
