#include <gtest/gtest.h>

#include <string>

#include "conditions/RuleQuote.h"

namespace qm {
namespace {

// Whether every character of the text is whole UTF-8: a lead byte followed by as many
// continuation bytes as it announces.
bool IsWholeUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (size_t next = at + 1; next < at + length; ++next)
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) return false;
        at += length;
    }
    return true;
}

// A long rule written in characters of two, three and four bytes is quoted in whole characters,
// wherever its beginning and the part around the fault end.
TEST(RuleQuote, CutsALongRuleOnlyBetweenCharacters) {
    for (const std::string character : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        for (size_t lead = 0; lead < 4; ++lead) {
            const std::string rule = std::string(lead, 'A') + [&] {
                std::string text;
                for (int count = 0; count < 200; ++count) text += character;
                return text;
            }();
            for (size_t place : {size_t{1}, size_t{150}, size_t{151}, size_t{152}, size_t{153}, rule.size() - 1, rule.size()}) {
                const std::string quote = QuoteRule(rule, place);
                EXPECT_TRUE(IsWholeUtf8(quote)) << character.size() << " bytes, " << lead << " before, place " << place
                                                << ": " << quote;
                EXPECT_NE(quote.find(character), std::string::npos);
            }
        }
    }
}

// A box breaks its lines at a bare carriage return and at the line and paragraph separators too:
// a short rule holding many of them is quoted in parts, each on one line, like one of many lines.
TEST(RuleQuote, QuotesARuleOfManyLineBreaksOfAnyKindOnFewLines) {
    for (const std::string lineBreak : {"\r", "\n", "\r\n", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        std::string rule = "DEFECTS('";
        while (rule.size() + lineBreak.size() + 20 <= 300) rule += "A" + lineBreak;
        rule += "') = 1 AND 1 / 0 = 1";
        std::string quote = QuoteRule(rule, rule.size() - 6);
        // The quote's own parts stand apart on lines of their own.
        const size_t apart = quote.find("'\r\n\r\nAt character ");
        ASSERT_NE(apart, std::string::npos) << quote;
        quote.erase(apart + 1, 4);
        size_t breaks = 0;
        for (const std::string kind : {"\r", "\n", "\xE2\x80\xA8", "\xE2\x80\xA9"})
            for (size_t at = quote.find(kind); at != std::string::npos; at = quote.find(kind, at + 1)) ++breaks;
        EXPECT_EQ(breaks, 0u) << quote;
        EXPECT_NE(quote.find("1 / 0 = 1"), std::string::npos) << quote;
    }
}

// A rule of at most 300 characters on at most 9 lines (8 line breaks) is quoted whole; one
// character or one line break more, and it is quoted as its beginning and the part at the fault.
TEST(RuleQuote, QuotesWholeUpToItsLengthAndLinesAndInPartsPastThem) {
    const auto rule = [](size_t lineBreaks, size_t length) {
        std::string text;
        for (size_t line = 0; line < lineBreaks; ++line) text += std::string(20, 'A') + "\n";
        return text + std::string(length - text.size(), 'B');
    };
    const struct {
        size_t lineBreaks;
        size_t length;
        bool whole;
    } cases[] = {{0, 300, true}, {0, 301, false}, {8, 250, true}, {9, 250, false}};
    for (const auto& c : cases) {
        const std::string text = rule(c.lineBreaks, c.length);
        const size_t place = c.length - 10;
        const std::string quote = QuoteRule(text, place);
        const std::string at = "At character " + std::to_string(place) + ": '";
        if (c.whole) {
            EXPECT_EQ(quote, "'" + text + "'") << c.lineBreaks << " breaks, " << c.length << " characters";
        } else {
            EXPECT_EQ(quote.find(at), quote.rfind("\r\n") + 2) << c.lineBreaks << " breaks, " << c.length << ": " << quote;
            EXPECT_EQ(quote.find('\n'), quote.find("\r\n\r\nAt character") + 1) << quote;
        }
    }
}

}  // namespace
}  // namespace qm
