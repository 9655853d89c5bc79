#pragma once

#include <cstdint>
#include <string>

#include "runtime/ArchiveBytes.h"

namespace qm {

// What reading a file by ReadRegularFile came to.
enum class FileReadOutcome { Read, CannotOpen, NotRegularFile, TooLarge, CannotRead };

// Whether a link in the file's place is read as the file it names, or refused as no regular
// file (for a file the program alone writes, where a link can only be put there by another).
enum class LinkInPlace { Follow, Refuse };

struct RegularFileBytes {
    FileReadOutcome outcome = FileReadOutcome::Read;
    // The whole file when it was read; empty otherwise.
    std::string bytes;
};

// Reads a regular file of at most `limit` bytes whole. The name is opened first, without
// waiting (a FIFO without a writer would hold the open for good), and what was opened is then
// checked: anything but a regular file (a FIFO, a device, a folder, a link to one of them), or
// a file larger than the limit, is refused before a byte is read. Checking the opened file, not
// the name, leaves no moment in which another file put under the name is read unchecked. A file
// that grows past the limit while it is read is refused as too large. When the file cannot be
// opened or read, errno holds why.
RegularFileBytes ReadRegularFile(const std::string& fileName, std::uintmax_t limit,
                                 LinkInPlace link = LinkInPlace::Follow);

// The same, read straight into a session record's storage, which is not zero-filled first.
// `bytes` holds the whole file when the outcome is Read, and nothing otherwise.
FileReadOutcome ReadRegularFile(const std::string& fileName, std::uintmax_t limit, ArchiveBytes& bytes,
                                LinkInPlace link = LinkInPlace::Follow);

}  // namespace qm
