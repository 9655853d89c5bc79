#include "runtime/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>

#include "runtime/Cp1252.h"
#include "runtime/Platform.h"

namespace qm {

namespace {

// Names tried before giving up: another one taken each time means something else is at work there.
constexpr int kNamesToTry = 100;
constexpr size_t kRandomLength = 12;
// What sets the writer's names apart from any a person gives a file.
constexpr std::string_view kMarker = ".~qm-save-";
constexpr std::string_view kSuffix = ".tmp";
// What follows the target's name (or its stem) in a temporary name.
constexpr size_t kAddedLength = kMarker.size() + kRandomLength + kSuffix.size();
// "~" + eight hexadecimal digits, after a name cut short.
constexpr size_t kCheckLength = 9;

bool IsRandomCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A file's folder as written in its path ("" for the working folder, else ending in "/"), and its name.
std::pair<std::string, std::string> FolderAndName(const std::string& file) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return {"", file};
    return {file.substr(0, slash + 1), file.substr(slash + 1)};
}

// The longest name in bytes that the folder takes.
size_t NameLimit(const std::string& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
}

// FNV-1a: the same for a name in every run, so that later saves know an earlier save's names.
uint32_t NameCheck(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// What the temporary names of a file begin with: its name, or, where a temporary name would pass
// the folder's limit, its name cut short at the start of a character followed by a check of the
// whole name, so that long names alike in their start still differ.
std::string TemporaryStem(const std::string& folder, const std::string& name) {
    const size_t limit = NameLimit(folder);
    if (name.size() + kAddedLength <= limit) return name;
    size_t keep = limit > kAddedLength + kCheckLength ? limit - kAddedLength - kCheckLength : 0;
    keep = Utf8CharacterStart(name, keep);
    char check[kCheckLength + 1];
    std::snprintf(check, sizeof check, "~%08x", NameCheck(name));
    return name.substr(0, keep) + check;
}

// A name the writer gives its temporary files: the stem (when one is given, else any name),
// the marker, twelve letters and digits and ".tmp", exactly.
bool IsTemporaryName(std::string_view name, std::optional<std::string_view> stem) {
    if (stem ? name.size() != stem->size() + kAddedLength || !name.starts_with(*stem) : name.size() <= kAddedLength)
        return false;
    const std::string_view added = name.substr(name.size() - kAddedLength);
    if (!added.starts_with(kMarker) || !added.ends_with(kSuffix)) return false;
    const std::string_view random = added.substr(kMarker.size(), kRandomLength);
    return std::all_of(random.begin(), random.end(), IsRandomCharacter);
}

// Why a name the system calls too long cannot be saved: the file's own name, a folder's name on
// its path (each held to the limit of the folder it is in), or else the whole path.
std::string TooLong(const std::string& file) {
    const auto [folder, name] = FolderAndName(file);
    const size_t limit = NameLimit(folder);
    if (name.size() > limit)
        return "its name has " + std::to_string(name.size()) + " bytes, and the folder takes names of at most " +
               std::to_string(limit);
    for (size_t start = 0, end; (end = folder.find('/', start)) != std::string::npos; start = end + 1) {
        const size_t size = end - start;
        const size_t above = NameLimit(folder.substr(0, start));
        if (size > above)
            return "a folder's name on its path has " + std::to_string(size) +
                   " bytes, and the folder it is in takes names of at most " + std::to_string(above);
    }
    return "its path has " + std::to_string(file.size()) + " bytes, more than the system takes";
}

// Takes the lock that keeps clean-ups away from a temporary file the writer has just created.
// It waits only while a clean-up looks at the file; false when that clean-up removed it. Where
// the file system has no locks, clean-ups cannot take one either, and so remove nothing.
bool HoldAgainstCleanUps(int descriptor) {
    while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat held {};
    return ::fstat(descriptor, &held) == 0 && held.st_nlink > 0;
}

// Removes the temporary files in the folder that no writer holds: regular files of the
// process's owner named as the writer names them (for the stem, when one is given).
void RemoveUnheldTemporaryFiles(const std::string& folder, std::optional<std::string_view> stem) {
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return;
    const int folderDescriptor = ::dirfd(listing);
    auto sameFile = [](const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; };
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name, stem)) continue;
        struct stat named {};
        if (::fstatat(folderDescriptor, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid())
            continue;
        const int file = ::openat(folderDescriptor, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0) continue;
        // A writer at work holds its file locked; the name is checked again under the lock, so
        // that only the file found unheld goes.
        struct stat opened {}, still {};
        if (::fstat(file, &opened) == 0 && sameFile(opened, named) && ::flock(file, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderDescriptor, entry->d_name, &still, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(still, opened))
            ::unlinkat(folderDescriptor, entry->d_name, 0);
        ::close(file);
    }
    ::closedir(listing);
}

}  // namespace

// Drawn from the system's random source, so that the name is hard to take first.
std::string AtomicFileWriter::RandomNamePart() {
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string part;
    for (size_t i = 0; i < kRandomLength; ++i) part += kCharacters[source() % (sizeof kCharacters - 1)];
    return part;
}

void AtomicFileWriter::RemoveLeftovers(const std::string& folder) {
    RemoveUnheldTemporaryFiles(folder.empty() || folder.ends_with('/') ? folder : folder + "/", std::nullopt);
}

AtomicFileWriter::AtomicFileWriter(std::string target, NameSource names)
    : target_(std::move(target)), names_(std::move(names)) {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open() {
    Discard();
    failure_.clear();
    cause_ = 0;
    return CheckTarget() && CreateTemporaryFile();
}

bool AtomicFileWriter::CheckTarget() {
    replaced_ = target_;
    struct stat existing {};
    replacing_ = ::lstat(target_.c_str(), &existing) == 0;
    // Any other failure shows again, with its cause, when the temporary file is created beside it.
    if (!replacing_) return errno == ENAMETOOLONG ? Refuse(TooLong(target_)) : true;
    if (!S_ISREG(existing.st_mode)) {
        // A link to a regular file saves into the file it names, so the link stays a link.
        char* named = S_ISLNK(existing.st_mode) ? ::realpath(target_.c_str(), nullptr) : nullptr;
        const bool namesRegularFile = named && ::stat(named, &existing) == 0 && S_ISREG(existing.st_mode);
        if (namesRegularFile) replaced_ = named;
        std::free(named);
        if (!namesRegularFile) return Refuse("'" + target_ + "' is not a regular file, so the save does not replace it");
    }
    // Refused whoever saves: a privileged process could write it, yet the file says it is not to be.
    if ((existing.st_mode & 0222) == 0) return Refuse("'" + target_ + "' is read-only, so the save does not replace it");
    // A file the process may not write (another's, say) is refused as writing it in place would be.
    const int writable = ::open(replaced_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (writable < 0) return Fail(target_, "could not be opened for writing");
    ::close(writable);
    return true;
}

bool AtomicFileWriter::CreateTemporaryFile() {
    const auto [folder, name] = FolderAndName(replaced_);
    const std::string stem = folder + TemporaryStem(folder, name);
    // Readable by the owner only until it takes the permissions of the file it replaces.
    const mode_t mode = replacing_ ? 0600 : 0666;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int tries = 0; tries < kNamesToTry; ++tries) {
        temp_ = stem + std::string(kMarker) + names_() + std::string(kSuffix);
        descriptor_ = ::open(temp_.c_str(), flags, mode);
        if (descriptor_ < 0 && errno != EEXIST) break;
        if (descriptor_ < 0) continue;
        if (HoldAgainstCleanUps(descriptor_)) {
            created_ = true;
            return true;
        }
        ::close(descriptor_);
        descriptor_ = -1;
        errno = EEXIST;
    }
    // The file's path fits the system's limit; the longer one of the temporary file beside it does not.
    if (errno == ENAMETOOLONG)
        return Refuse("its path has " + std::to_string(replaced_.size()) +
                      " bytes, and the file written beside it before it takes its place would have " +
                      std::to_string(temp_.size()) + ", more than the system takes");
    return Fail(temp_, "could not be created");
}

bool AtomicFileWriter::Commit(const void* data, size_t size) {
    if (descriptor_ < 0) {
        errno = EBADF;
        return Fail(temp_, "is not open");
    }
    if (Platform().refusingDisk) {
        if (const int refused = Platform().refusingDisk(replaced_)) {
            errno = refused;
            return Fail(temp_, "could not be written");
        }
    }
    const auto* next = static_cast<const char*>(data);
    for (size_t left = size; left > 0;) {
        const ssize_t written = ::write(descriptor_, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail(temp_, "could not be written");
        next += written;
        left -= static_cast<size_t>(written);
    }
    if (!KeepOwnerAndPermissions()) return Fail(temp_, "could not be given the permissions of the file it replaces");
    // On disk before it takes the target's place, so a crash never leaves a short file there.
    if (::fsync(descriptor_) != 0) return Fail(temp_, "could not be written to disk");
    // Still held while renamed: a clean-up that found it unheld in between would remove it.
    if (std::rename(temp_.c_str(), replaced_.c_str()) != 0) return Fail(temp_, "could not be renamed over the file it replaces");
    created_ = false;
    // The content is on disk already, so closing has nothing left to report.
    ::close(descriptor_);
    descriptor_ = -1;
    const auto [folder, name] = FolderAndName(replaced_);
    RemoveUnheldTemporaryFiles(folder, TemporaryStem(folder, name));
    return true;
}

// The owner first: changing it may clear the set-id bits that the mode then puts back.
bool AtomicFileWriter::KeepOwnerAndPermissions() {
    struct stat replaced {};
    if (::stat(replaced_.c_str(), &replaced) != 0) return true;  // a new file keeps the creation's mode
    struct stat temporary {};
    if (::fstat(descriptor_, &temporary) != 0) return false;
    if ((temporary.st_uid != replaced.st_uid || temporary.st_gid != replaced.st_gid) &&
        ::fchown(descriptor_, replaced.st_uid, replaced.st_gid) != 0)
        // Only a privileged process gives a file away; the group may still be one of the owner's.
        static_cast<void>(::fchown(descriptor_, static_cast<uid_t>(-1), replaced.st_gid));
    return ::fchmod(descriptor_, replaced.st_mode & 07777) == 0;
}

bool AtomicFileWriter::Fail(const std::string& file, const char* doing) {
    cause_ = errno;
    failure_ = "'" + file + "' " + doing + ": " + std::strerror(cause_);
    Discard();
    return false;
}

bool AtomicFileWriter::Refuse(const std::string& why) {
    cause_ = 0;
    failure_ = why;
    return false;
}

// Removed while still held, so that no clean-up takes the name meanwhile.
void AtomicFileWriter::Discard() {
    if (created_) ::unlink(temp_.c_str());
    created_ = false;
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

}  // namespace qm
