#pragma once

#include <cstddef>
#include <string>

namespace qm {

// Replaces a file so that it holds either its old content or the whole new one. The content
// goes to the temporary file "<target>.tmp" beside the target, is flushed to disk and then
// renamed over the target.
//
// The temporary file is always created anew and exclusively, so nothing already there under
// that name is ever written through: a file or link left by an interrupted save is removed
// first (a link is removed, never followed), and a folder of that name makes the save fail.
// A writer destroyed before Commit succeeded removes the temporary file it created.
//
// Open and Commit return false on failure; Failure() then names the temporary file, what
// could not be done with it, and the system's text for the cause.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file.
    bool Open();
    // Writes the bytes to the temporary file, flushes and closes it, and renames it over the
    // target. The target is untouched when this fails.
    bool Commit(const void* data, size_t size);

    const std::string& Failure() const { return failure_; }

private:
    bool Fail(const char* doing);
    void Discard();

    std::string target_;
    std::string temp_;
    int descriptor_ = -1;
    bool created_ = false;
    std::string failure_;
};

}  // namespace qm
