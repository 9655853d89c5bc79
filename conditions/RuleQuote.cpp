#include "conditions/RuleQuote.h"

#include <algorithm>

namespace qm {

namespace {

// Longer than this, or on more lines, a rule is quoted in parts.
constexpr size_t kWholeLength = 300;
constexpr size_t kWholeLines = 8;
// The beginning quoted, and the characters quoted either side of the fault.
constexpr size_t kBeginning = 120;
constexpr size_t kAround = 60;

// The start of the UTF-8 character that holds the byte at `at`, so that no cut splits one.
size_t CharacterStart(const std::string& source, size_t at) {
    while (at > 0 && at < source.size() && (static_cast<unsigned char>(source[at]) & 0xC0) == 0x80) --at;
    return at;
}

// The characters [from, to) of the text on one line, "..." standing for what is left out.
std::string Part(const std::string& source, size_t from, size_t to) {
    from = CharacterStart(source, from);
    to = CharacterStart(source, to);
    std::string part = source.substr(from, to - from);
    std::replace_if(part.begin(), part.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    return (from > 0 ? "..." : "") + part + (to < source.size() ? "..." : "");
}

}  // namespace

std::string QuoteRule(const std::string& source, size_t place) {
    if (source.size() <= kWholeLength && static_cast<size_t>(std::count(source.begin(), source.end(), '\n')) <= kWholeLines)
        return "'" + source + "'";
    const size_t beginning = std::min(source.size(), kBeginning);
    std::string quote = "'" + Part(source, 0, beginning) + "'";
    if (place == 0) return quote;
    // A place past the end (a text too long to read) is shown at the end.
    const size_t at = std::min(place - 1, source.size());
    const size_t from = at > kAround ? at - kAround : 0;
    const size_t to = std::min(source.size(), at + kAround);
    if (to <= beginning) return quote;
    return quote + "\r\n\r\nAt character " + std::to_string(place) + ": '" + Part(source, std::max(from, beginning), to) +
           "'";
}

}  // namespace qm
