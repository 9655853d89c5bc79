#include "runtime/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

namespace qm {

namespace {

// Names tried before giving up: another one taken each time means something else is at work there.
constexpr int kNamesToTry = 100;
constexpr size_t kRandomLength = 8;
constexpr std::string_view kSuffix = ".tmp";
// "." + random part + suffix.
constexpr size_t kAddedLength = 1 + kRandomLength + kSuffix.size();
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
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    char check[kCheckLength + 1];
    std::snprintf(check, sizeof check, "~%08x", NameCheck(name));
    return name.substr(0, keep) + check;
}

// A name the writer gives its temporary files for the stem: the stem, ".", eight letters and
// digits and ".tmp", exactly.
bool IsTemporaryName(std::string_view name, std::string_view stem) {
    if (name.size() != stem.size() + kAddedLength || !name.starts_with(stem) || name[stem.size()] != '.' ||
        !name.ends_with(kSuffix))
        return false;
    const std::string_view random = name.substr(stem.size() + 1, kRandomLength);
    return std::all_of(random.begin(), random.end(), IsRandomCharacter);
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

AtomicFileWriter::AtomicFileWriter(std::string target, NameSource names)
    : target_(std::move(target)), names_(std::move(names)) {}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open() {
    Discard();
    failure_.clear();
    cause_ = 0;
    replaced_ = target_;
    struct stat existing {};
    const bool exists = ::lstat(target_.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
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
    const auto [folder, name] = FolderAndName(replaced_);
    const std::string stem = folder + TemporaryStem(folder, name);
    // Readable by the owner only until it takes the permissions of the file it replaces.
    const mode_t mode = exists ? 0600 : 0666;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int tries = 0; tries < kNamesToTry; ++tries) {
        temp_ = stem + "." + names_() + std::string(kSuffix);
        descriptor_ = ::open(temp_.c_str(), flags, mode);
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
    if (!KeepOwnerAndPermissions()) return Fail("could not be given the permissions of the file it replaces");
    // On disk before it takes the target's place, so a crash never leaves a short file there.
    if (::fsync(descriptor_) != 0) return Fail("could not be written to disk");
    const int closing = ::close(descriptor_);
    descriptor_ = -1;
    if (closing != 0) return Fail("could not be written");
    if (std::rename(temp_.c_str(), replaced_.c_str()) != 0) return Fail("could not be renamed over the file it replaces");
    created_ = false;
    RemoveStaleTemporaryFiles();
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

void AtomicFileWriter::RemoveStaleTemporaryFiles() const {
    const auto [folder, name] = FolderAndName(replaced_);
    const std::string stem = TemporaryStem(folder, name);
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return;
    const int folderDescriptor = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name, stem)) continue;
        struct stat found {};
        if (::fstatat(folderDescriptor, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(found.st_mode) &&
            found.st_uid == ::geteuid())
            ::unlinkat(folderDescriptor, entry->d_name, 0);
    }
    ::closedir(listing);
}

bool AtomicFileWriter::Fail(const char* doing) {
    cause_ = errno;
    failure_ = "'" + temp_ + "' " + doing + ": " + std::strerror(cause_);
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
