#pragma once

#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qm {

// Text compared without regard to case, as every look-up of keys and names does:
// ASCII letters fold; other characters compare as they are.
std::string FoldCase(std::string_view text);
// -1, 0 or 1, ordering as text comparison without regard to case.
int CompareNoCase(std::string_view a, std::string_view b);
std::string ToUpper(std::string_view text);

inline char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Eight characters folded at once: each byte 'A'..'Z' gains 0x20, every other byte stays.
inline uint64_t FoldWord(uint64_t word) {
    constexpr uint64_t highBits = 0x8080808080808080ull;
    const uint64_t low7 = word & ~highBits;
    const uint64_t atLeastA = low7 + 0x3F3F3F3F3F3F3F3Full;  // high bit set from 0x41
    const uint64_t aboveZ = low7 + 0x2525252525252525ull;    // high bit set from 0x5B
    const uint64_t upper = atLeastA & ~aboveZ & ~word & highBits;
    return word | (upper >> 2);
}

// Up to eight characters from `at` as one word, character i in bits 8i to 8i+7, the missing
// ones zero. Loads of fixed size only (a short tail is read as two overlapping halves): a copy
// of variable length would be a library call, as dear as the comparison itself.
inline uint64_t WordAt(std::string_view text, size_t at) {
    static_assert(std::endian::native == std::endian::little, "characters are placed in a word by little-endian loads");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const size_t left = text.size() - at;
    if (left >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        return word;
    }
    if (left >= 4) {
        uint32_t low;
        uint32_t high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + left - 4, 4);
        return static_cast<uint64_t>(low) | (static_cast<uint64_t>(high) << (8 * (left - 4)));
    }
    if (left == 0) return 0;
    return static_cast<uint64_t>(bytes[0]) | (static_cast<uint64_t>(bytes[left / 2]) << (8 * (left / 2))) |
           (static_cast<uint64_t>(bytes[left - 1]) << (8 * (left - 1)));
}

// Hash and equality for maps keyed without regard to case. Both take any text, so a look-up
// hashes the key as given instead of building a folded copy first. The hash is deliberately not
// noexcept: that makes the standard maps keep each key's hash, so a look-up never hashes the
// keys it passes over again.
struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const {
        uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
        for (size_t at = 0; at < text.size(); at += 8) {
            hash = (hash ^ FoldWord(WordAt(text, at))) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        return static_cast<size_t>(hash);
    }
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        if (a.size() != b.size()) return false;
        for (size_t at = 0; at < a.size(); at += 8)
            if (FoldWord(WordAt(a, at)) != FoldWord(WordAt(b, at))) return false;
        return true;
    }
};

// Inline: names are compared in the hour loop's look-ups, where a call costs as much as the test.
inline bool EqualsNoCase(std::string_view a, std::string_view b) { return NoCaseEqual{}(a, b); }

}  // namespace qm
