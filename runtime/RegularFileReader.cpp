#include "runtime/RegularFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

namespace {

// Closes the descriptor however the read ends, leaving errno as the read left it.
class OpenedFile {
public:
    explicit OpenedFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenedFile() {
        const int cause = errno;
        if (descriptor_ >= 0) ::close(descriptor_);
        errno = cause;
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

template <typename Bytes>
FileReadOutcome ReadInto(const std::string& fileName, std::uintmax_t limit, LinkInPlace link, Bytes& bytes) {
    bytes.clear();
    const int noFollow = link == LinkInPlace::Refuse ? O_NOFOLLOW : 0;
    const OpenedFile file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow));
    // A link refused is not opened at all.
    if (file.Descriptor() < 0)
        return noFollow && errno == ELOOP ? FileReadOutcome::NotRegularFile : FileReadOutcome::CannotOpen;
    struct stat opened {};
    if (::fstat(file.Descriptor(), &opened) != 0) return FileReadOutcome::CannotOpen;
    if (!S_ISREG(opened.st_mode)) return FileReadOutcome::NotRegularFile;
    if (opened.st_size < 0 || static_cast<std::uintmax_t>(opened.st_size) > limit) return FileReadOutcome::TooLarge;

    // Room for the size the file has at open and a byte more, so that the read that finds the
    // end needs no more room unless the file grew meanwhile.
    bytes.resize(static_cast<size_t>(opened.st_size) + 1);
    size_t size = 0;
    auto refused = [&](FileReadOutcome outcome) {
        bytes.clear();
        return outcome;
    };
    for (;;) {
        if (size == bytes.size()) bytes.resize(2 * size);
        const ssize_t got = ::read(file.Descriptor(), bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refused(FileReadOutcome::CannotRead);
        if (got == 0) break;
        size += static_cast<size_t>(got);
        if (size > limit) return refused(FileReadOutcome::TooLarge);
    }
    bytes.resize(size);
    return FileReadOutcome::Read;
}

}  // namespace

RegularFileBytes ReadRegularFile(const std::string& fileName, std::uintmax_t limit, LinkInPlace link) {
    RegularFileBytes read;
    read.outcome = ReadInto(fileName, limit, link, read.bytes);
    return read;
}

FileReadOutcome ReadRegularFile(const std::string& fileName, std::uintmax_t limit, ArchiveBytes& bytes,
                                LinkInPlace link) {
    return ReadInto(fileName, limit, link, bytes);
}

}  // namespace qm
