#pragma once

#include <cstddef>
#include <string>

namespace qm {

// Replaces a file so that it holds either its old content or the whole new one. The content
// goes to a temporary file beside the target, "<target>.<random letters and digits>.tmp", is
// flushed to disk and then renamed over the target.
//
// Only a regular file is replaced: a target that exists as anything else (a folder, a device,
// a FIFO, a socket, a link to anything but a regular file) is refused before anything is
// written, since the rename would put a regular file in its place. A link to a regular file
// is kept: the file it names is the one replaced, with the temporary file beside it. The temporary file is created exclusively under a name
// that is free, so nothing already there is written through or removed; the writer removes only
// the temporary file it created, when it is destroyed before Commit succeeded.
//
// Open and Commit return false on failure; Failure() then names the file, what could not be done
// with it, and the cause.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Checks the target and creates the temporary file.
    bool Open();
    // Writes the bytes to the temporary file, flushes and closes it, and renames it over the
    // target. The target is untouched when this fails.
    bool Commit(const void* data, size_t size);

    const std::string& Failure() const { return failure_; }

private:
    bool Fail(const char* doing);
    void Discard();

    std::string target_;
    // The regular file the rename replaces: the target, or the file a link target names.
    std::string replaced_;
    std::string temp_;
    int descriptor_ = -1;
    bool created_ = false;
    std::string failure_;
};

}  // namespace qm
