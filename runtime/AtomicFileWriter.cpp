#include "runtime/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qm {

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target)), temp_(target_ + ".tmp") {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open() {
    Discard();
    failure_.clear();
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    descriptor_ = ::open(temp_.c_str(), flags, 0666);
    // Something left under the temporary name by an interrupted save: removed (a link itself,
    // not what it points to), then created again. unlink refuses a folder.
    if (descriptor_ < 0 && errno == EEXIST) {
        if (::unlink(temp_.c_str()) != 0) return Fail("could not be replaced");
        descriptor_ = ::open(temp_.c_str(), flags, 0666);
    }
    if (descriptor_ < 0) return Fail("could not be created");
    created_ = true;
    return true;
}

bool AtomicFileWriter::Commit(const void* data, size_t size) {
    if (descriptor_ < 0) {
        errno = EBADF;
        return Fail("is not open");
    }
    const auto* next = static_cast<const char*>(data);
    for (size_t left = size; left > 0;) {
        const ssize_t written = ::write(descriptor_, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail("could not be written");
        next += written;
        left -= static_cast<size_t>(written);
    }
    // On disk before it takes the target's place, so a crash never leaves a short file there.
    if (::fsync(descriptor_) != 0) return Fail("could not be written to disk");
    const int closing = ::close(descriptor_);
    descriptor_ = -1;
    if (closing != 0) return Fail("could not be written");
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) return Fail("could not be renamed over the file it replaces");
    created_ = false;
    return true;
}

bool AtomicFileWriter::Fail(const char* doing) {
    const int cause = errno;
    failure_ = "'" + temp_ + "' " + doing + ": " + std::strerror(cause);
    Discard();
    return false;
}

void AtomicFileWriter::Discard() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    if (created_) ::unlink(temp_.c_str());
    created_ = false;
}

}  // namespace qm
