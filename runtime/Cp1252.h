#pragma once

#include <string>
#include <string_view>

namespace qm {

// Session files hold texts one byte per character in Windows-1252; the model holds UTF-8.
// A character with no Windows-1252 form becomes "?". Malformed UTF-8 bytes become "?" too.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
// True when every byte is below 0x80: such a text reads the same in both encodings.
bool IsAscii(std::string_view text);

}  // namespace qm
