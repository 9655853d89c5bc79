#include "conditions/RuleQuote.h"

#include <algorithm>

#include "runtime/Cp1252.h"

namespace qm {

namespace {

// Longer than this, or on more lines, a rule is quoted in parts.
constexpr size_t kWholeLength = 300;
constexpr size_t kWholeLines = 8;
// The beginning quoted, and the characters quoted either side of the fault.
constexpr size_t kBeginning = 120;
constexpr size_t kAround = 60;

// The length of the line break at `at` (CR LF, CR, LF, or the line and paragraph separators a
// box breaks at too), 0 when none stands there.
size_t LineBreakAt(const std::string& source, size_t at) {
    if (source.compare(at, 2, "\r\n") == 0) return 2;
    if (source[at] == '\r' || source[at] == '\n') return 1;
    if (source.compare(at, 3, "\xE2\x80\xA8") == 0 || source.compare(at, 3, "\xE2\x80\xA9") == 0) return 3;
    return 0;
}

size_t LineBreaks(const std::string& source) {
    size_t breaks = 0;
    for (size_t at = 0; at < source.size();) {
        const size_t length = LineBreakAt(source, at);
        breaks += length ? 1 : 0;
        at += length ? length : 1;
    }
    return breaks;
}

// The characters [from, to) of the text on one line, "..." standing for what is left out.
std::string Part(const std::string& source, size_t from, size_t to) {
    from = Utf8CharacterStart(source, from);
    to = Utf8CharacterStart(source, to);
    std::string part;
    for (size_t at = from; at < to;) {
        const size_t length = LineBreakAt(source, at);
        // A space for each of CR and LF, one for a separator.
        if (length) part.append(length == 3 ? 1 : length, ' ');
        else part += source[at] == '\t' ? ' ' : source[at];
        at += length ? length : 1;
    }
    return (from > 0 ? "..." : "") + part + (to < source.size() ? "..." : "");
}

}  // namespace

std::string QuoteRule(const std::string& source, size_t place) {
    if (source.size() <= kWholeLength && LineBreaks(source) <= kWholeLines)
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
