#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

// Files that the program reads from its own folders (reference pages, assistant scripts) stay
// inside them: a name finds an entry of the folder, and the entry counts only when its real
// place, symbolic links followed, is a regular file inside the folder.

// The entry of `folder` named `name`: the exact name when it is there, else the first entry
// whose name matches without regard to case. The entry is not followed if it is a link.
std::optional<std::filesystem::path> EntryNamed(const std::filesystem::path& folder, const std::string& name);

// The real place of `entry` when it is a regular file inside `root`, which is itself a real
// place (as std::filesystem::canonical gives it); nothing otherwise.
std::optional<std::filesystem::path> RegularFileInside(const std::filesystem::path& root,
                                                       const std::filesystem::path& entry);

}  // namespace qm
