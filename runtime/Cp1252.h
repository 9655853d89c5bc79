#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// Session files hold texts one byte per character in Windows-1252; the model holds UTF-8.
// A character with no Windows-1252 form becomes "?". Malformed UTF-8 bytes become "?" too.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
// The first character of the UTF-8 text that Windows-1252 has no form for, as the text holds
// it (a malformed byte counts as one); empty when the text converts whole.
std::string FirstCharacterOutsideCp1252(std::string_view utf8);
// Why a file of Windows-1252 text ("a session file", "a plan file") cannot keep the UTF-8
// text, as a phrase that follows its subject: "holds the character 'Ł', which a session file
// cannot keep"; empty when it can. The one rule for every box and field whose text is stored so.
std::string Cp1252KeepProblem(std::string_view utf8, std::string_view file);
// Where the UTF-8 character holding the byte at `at` starts (`at` itself past the end), so
// that a text cut there splits no character.
size_t Utf8CharacterStart(std::string_view utf8, size_t at);
// True when every byte is below 0x80: such a text reads the same in both encodings.
bool IsAscii(std::string_view text);

}  // namespace qm
