#include "runtime/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

namespace {

// Closes the descriptor however the read ends.
class OpenedFile {
public:
    explicit OpenedFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenedFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

RegularFileBytes Refused(FileReadOutcome outcome) { return {outcome, {}}; }

}  // namespace

RegularFileBytes ReadRegularFile(const std::string& fileName, std::uintmax_t limit) {
    const OpenedFile file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Descriptor() < 0) return Refused(FileReadOutcome::CannotOpen);
    struct stat opened {};
    if (::fstat(file.Descriptor(), &opened) != 0) return Refused(FileReadOutcome::CannotOpen);
    if (!S_ISREG(opened.st_mode)) return Refused(FileReadOutcome::NotRegularFile);
    if (opened.st_size < 0 || static_cast<std::uintmax_t>(opened.st_size) > limit) return Refused(FileReadOutcome::TooLarge);

    RegularFileBytes read;
    read.bytes.reserve(static_cast<size_t>(opened.st_size));
    char piece[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Descriptor(), piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refused(FileReadOutcome::CannotRead);
        if (got == 0) return read;
        read.bytes.append(piece, static_cast<size_t>(got));
        if (read.bytes.size() > limit) return Refused(FileReadOutcome::TooLarge);
    }
}

}  // namespace qm
