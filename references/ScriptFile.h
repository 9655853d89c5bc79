#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qm {

// The folder of the assistant scripts: the program folder's "Data/Scripts".
std::string ScriptsFolder();

// The lines of a script file's text: UTF-8, or Windows-1252 when it is not valid UTF-8 (a
// UTF-8 byte-order mark is dropped); lines end with LF or CR LF.
std::vector<std::string> SplitScriptText(std::string text);

// The lines of a script file in the scripts folder, its name matched without regard to case
// (a name with a folder part matches nothing), split as above. None when the file cannot be
// found or read, or when it is a link whose file lies outside the scripts folder.
std::optional<std::vector<std::string>> ReadScriptLines(const std::string& file);

}  // namespace qm
