/*
 * Turns a name into an entry of a folder and then checks that entry's real place. EntryNamed only
 * finds a candidate, exact name first, and never follows links. RegularFileInside then resolves
 * the candidate with canonical and accepts it only as a regular file strictly below the root.
 */
#include "references/FileInFolder.h"

#include <algorithm>
#include <system_error>

#include "runtime/TextCompare.h"

namespace qm {

namespace fs = std::filesystem;

std::optional<fs::path> EntryNamed(const fs::path& folder, const std::string& name) {
    std::error_code error;
    const fs::path exact = folder / name;
    // symlink_status makes a dangling link count as present, so the exact name still wins;
    // RegularFileInside later refuses it when canonical fails.
    if (fs::exists(fs::symlink_status(exact, error))) return exact;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (EqualsNoCase(entry->path().filename().string(), name)) return entry->path();
    return std::nullopt;
}

std::optional<fs::path> RegularFileInside(const fs::path& root, const fs::path& entry) {
    std::error_code error;
    const fs::path real = fs::canonical(entry, error);
    if (error) return std::nullopt;
    auto [rootEnd, realPos] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    // The whole root must be a prefix, compared path component by component, with something left
    // after it, so the root itself is refused and "/data2" does not pass as inside "/data".
    const bool inside = rootEnd == root.end() && realPos != real.end();
    if (!inside || !fs::is_regular_file(real, error)) return std::nullopt;
    return real;
}

}  // namespace qm
