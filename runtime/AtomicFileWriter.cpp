#include "runtime/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace qm {

namespace {

// Names tried before giving up: another one taken each time means something else is at work there.
constexpr int kNamesToTry = 100;

// Eight letters and digits the system's random source picks, so that the name is hard to take first.
std::string RandomPart() {
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string part;
    for (int i = 0; i < 8; ++i) part += kCharacters[source() % (sizeof kCharacters - 1)];
    return part;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open() {
    Discard();
    failure_.clear();
    replaced_ = target_;
    struct stat existing {};
    if (::lstat(target_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        // A link to a regular file saves into the file it names, so the link stays a link.
        char* named = S_ISLNK(existing.st_mode) ? ::realpath(target_.c_str(), nullptr) : nullptr;
        const bool namesRegularFile = named && ::stat(named, &existing) == 0 && S_ISREG(existing.st_mode);
        if (namesRegularFile) replaced_ = named;
        std::free(named);
        if (!namesRegularFile) {
            failure_ = "'" + target_ + "' is not a regular file, so the save does not replace it";
            return false;
        }
    }
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int tries = 0; tries < kNamesToTry; ++tries) {
        temp_ = replaced_ + "." + RandomPart() + ".tmp";
        descriptor_ = ::open(temp_.c_str(), flags, 0666);
        if (descriptor_ >= 0 || errno != EEXIST) break;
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
    if (std::rename(temp_.c_str(), replaced_.c_str()) != 0) return Fail("could not be renamed over the file it replaces");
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
