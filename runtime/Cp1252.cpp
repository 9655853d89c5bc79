#include "runtime/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qm {

namespace {
// Code points of bytes 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined,
// which map to the C1 control of the same number so that every byte round-trips.
constexpr std::array<char32_t, 32> HighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        char32_t mapped = HighTable[byte - 0x80];
        return mapped ? mapped : byte;
    }
    return byte;
}

int CodePointToByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t i = 0; i < HighTable.size(); ++i)
        if (HighTable[i] == cp || (HighTable[i] == 0 && cp == 0x80 + i)) return static_cast<int>(0x80 + i);
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One character of UTF-8 text: its code point and its length in bytes. A malformed one is a
// single byte, not valid.
struct Utf8Character {
    char32_t codePoint = 0;
    size_t length = 1;
    bool valid = false;
};

Utf8Character CharacterAt(std::string_view utf8, size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) return {};
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (next & 0x3F);
    }
    // A longer form than the character needs (0xC1 0x81 for "A") is no UTF-8: read as the
    // character it spells, a text's bytes would change when the session keeps it.
    constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[length]) return {};
    return {cp, length, true};
}

}  // namespace

// Most texts are ASCII, and session files hold texts of a megabyte: eight bytes at a time.
bool IsAscii(std::string_view text) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t seen = 0;
    size_t i = 0;
    for (; i + sizeof seen <= text.size(); i += sizeof seen) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < text.size(); ++i) seen |= static_cast<unsigned char>(text[i]);
    return (seen & kHighBits) == 0;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const Utf8Character character = CharacterAt(utf8, i);
        const int byte = character.valid ? CodePointToByte(character.codePoint) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += character.length;
    }
    return out;
}

std::string FirstCharacterOutsideCp1252(std::string_view utf8) {
    if (IsAscii(utf8)) return {};
    for (size_t i = 0; i < utf8.size();) {
        const Utf8Character character = CharacterAt(utf8, i);
        if (!character.valid || CodePointToByte(character.codePoint) < 0) return std::string(utf8.substr(i, character.length));
        i += character.length;
    }
    return {};
}

std::string Cp1252KeepProblem(std::string_view utf8, std::string_view file) {
    const std::string character = FirstCharacterOutsideCp1252(utf8);
    if (character.empty()) return {};
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80)
        return "holds a byte that is no character of UTF-8 text, which " + std::string(file) + " cannot keep";
    return "holds the character '" + character + "', which " + std::string(file) + " cannot keep";
}

size_t Utf8CharacterStart(std::string_view utf8, size_t at) {
    while (at > 0 && at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace qm
