#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Cp1252.h"
#include "runtime/Event.h"
#include "runtime/Numeric.h"
#include "runtime/TextCompare.h"
#include "runtime/RandomSource.h"
#include "runtime/Variant.h"

namespace qm {
namespace {

int32_t ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

TEST(Numeric, RoundsHalfToEven) {
    struct Case { double in; double out; };
    for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}})
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_DOUBLE_EQ(RoundHalfEven(12.345, 2), 12.34);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768);
}

// Rounding to digits scales the number first: a number too large for the scaled value has no
// digits after the point, and comes back as it is, never as infinity.
TEST(Numeric, RoundsToDigitsWithoutOverflow) {
    constexpr double largest = std::numeric_limits<double>::max();
    const struct {
        double in;
        int digits;
        double out;
    } cases[] = {{1e307, 2, 1e307},          {-1e307, 2, -1e307},       {largest, 2, largest},
                 {1.7e306, 2, 1.7e306},      {1.8e306, 2, 1.8e306},     {1e300, 10, 1e300},
                 {12.345, 2, 12.34}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in, c.digits), c.out) << c.in << " to " << c.digits;
    EXPECT_TRUE(std::isinf(RoundHalfEven(std::numeric_limits<double>::infinity(), 2)));
}

TEST(Numeric, SixteenBitArithmeticRaisesOverflowInsteadOfWrapping) {
    EXPECT_EQ(ErrorOf([] { AddInt16(32767, 1); }), ErrorNumber::Overflow);
    EXPECT_EQ(ErrorOf([] { MulInt16(1000, 33); }), ErrorNumber::Overflow);
    EXPECT_EQ(ErrorOf([] { SubInt16(-32768, 1); }), ErrorNumber::Overflow);
    EXPECT_EQ(ErrorOf([] { ToInt16(32767.5); }), ErrorNumber::Overflow);
    EXPECT_EQ(ErrorOf([] { DivInt16(1, 0); }), ErrorNumber::DivisionByZero);
    EXPECT_EQ(DivInt16(-7, 2), -3);
    EXPECT_EQ(MulInt16(100, 327), 32700);
}

// A value no run writes is shown with the digits that read back as it, in the form of the other
// number texts ("1E+300", not "1e+300"), whatever the locale's decimal separator.
TEST(Numeric, ShortestTextReadsBackAsTheValueInTheProgramsNumberForm) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {{3.5, "3.5"},
                 {-0.25, "-0.25"},
                 {3.0000001, "3.0000001"},
                 {std::nextafter(3.0, 4.0), "3.0000000000000004"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {0.0001, "0.0001"},
                 {1e300, "1E+300"},
                 {1e15, "1E+15"},
                 {123456789012345.0, "123456789012345"},
                 {123456789012345680.0, "1.2345678901234568E+17"},
                 {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
                 {-std::numeric_limits<double>::min(), "-2.2250738585072014E-308"},
                 {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
                 {-0.0, "-0"},
                 {nan, "NAN"},
                 {-nan, "-NAN"},
                 {infinity, "INF"},
                 {-infinity, "-INF"}};
    for (const auto& c : cases) {
        if (!std::isfinite(c.value)) continue;
        EXPECT_EQ(std::strtod(c.text, nullptr), c.value) << c.text;
    }
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, locale)) continue;
        for (const auto& c : cases) EXPECT_EQ(ShortestText(c.value), c.text) << locale;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(Collection, PositionsFromOneAndKeysWithoutRegardToCase) {
    Collection<int> items;
    items.Add(10, "Ada");
    items.Add(20);
    items.Add(30, "bob");
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Item(1), 10);
    EXPECT_EQ(items.Item("ADA"), 10);
    EXPECT_EQ(items.Item("Bob"), 30);
    EXPECT_EQ(items.PositionOf("BOB"), 3);
    items.Remove("ada");
    EXPECT_EQ(items.Item(1), 20);
    EXPECT_EQ(items.Item("bob"), 30);
    items.Insert(1, 5, "first");
    EXPECT_EQ(items.Item("bob"), 30);
    EXPECT_EQ(items.PositionOf("bob"), 3);
}

TEST(Collection, RaisesTheRuntimeErrors) {
    Collection<int> items;
    items.Add(1, "one");
    EXPECT_EQ(ErrorOf([&] { items.Add(2, "ONE"); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(ErrorOf([&] { items.Item(2); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { items.Item(0); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { items.Item("two"); }), ErrorNumber::InvalidArgument);
    // A text index is always a key, even when it reads as a number.
    EXPECT_EQ(ErrorOf([&] { items.Item("1"); }), ErrorNumber::InvalidArgument);
}

TEST(Collection, KeysOfEveryLengthAndByteMatchOnlyTheirCaseVariants) {
    // Keys are compared eight characters at a time, a short tail as two overlapping halves:
    // at every length up to two words, every byte value in every place must fold exactly as one
    // character at a time does, and a key one bit away must differ unless it folds the same.
    const std::string text = "Mixed-Case_Key-17";
    for (size_t length = 1; length <= text.size(); ++length)
        for (int c = 0; c < 256; ++c)
            for (size_t place = 0; place < length; ++place) {
                std::string key = text.substr(0, length);
                key[place] = static_cast<char>(c);
                const std::string other = ToUpper(key);
                std::string nearby = key;
                nearby[place] = static_cast<char>(c ^ 1);
                const auto where = [&] { return std::to_string(c) + " at " + std::to_string(place) + " of " + key; };
                const bool equal = FoldCase(key) == FoldCase(other);
                EXPECT_EQ(EqualsNoCase(key, other), equal) << where();
                EXPECT_EQ(EqualsNoCase(key, nearby), FoldCase(key) == FoldCase(nearby)) << where();
                if (equal) {
                    EXPECT_EQ(NoCaseHash{}(key), NoCaseHash{}(other)) << where();
                }
            }
    Collection<int> items;
    const std::vector<std::string> keys{"a", "abcdefg", "abcdefgh", "abcdefghi", "ABCDEFGHIJKLMNOPQ", "x\xC4y", "@[`{"};
    for (size_t i = 0; i < keys.size(); ++i) items.Add(static_cast<int>(i), keys[i]);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(items.PositionOf(ToUpper(keys[i])), static_cast<int32_t>(i + 1)) << keys[i];
        EXPECT_EQ(items.PositionOf(keys[i] + " "), 0) << keys[i];
    }
    // '@' '[' '`' '{' sit beside the letters and fold to nothing else.
    EXPECT_EQ(items.PositionOf("`{@["), 0);
    EXPECT_EQ(items.PositionOf("ABCDEFGH\xE4"), 0);
}

// A key may be a field of the member that goes, or of one that moves as the collection grows:
// it is read before either happens. The texts are long enough to live apart from their strings.
TEST(Collection, KeysMayBeFieldsOfTheMembersThatGoOrMove) {
    struct Named {
        std::string name;
    };
    Collection<std::shared_ptr<Named>> members;
    for (const char* name : {"the first member's long name", "the second member's long name"})
        members.Add(std::make_shared<Named>(Named{name}), name);
    members.Remove(members.Item(1)->name);
    ASSERT_EQ(members.Count(), 1);
    EXPECT_EQ(members.PositionOf("THE SECOND member's long name"), 1);

    Collection<std::string> texts;
    texts.Add("the first text, long enough", "first");
    texts.Add("the second text", texts.Item(1));
    EXPECT_EQ(texts.Item("The First Text, long enough"), "the second text");
}

TEST(Collection, MembershipStampChangesWithMembersOnly) {
    Collection<int> items;
    const uint64_t empty = items.MembershipStamp();
    items.Add(1, "one");
    const uint64_t one = items.MembershipStamp();
    EXPECT_NE(one, empty);
    items.Item("one") = 5;
    EXPECT_EQ(items.MembershipStamp(), one);
    Collection<int> copy = items;
    EXPECT_EQ(copy.MembershipStamp(), one);
    copy.Remove(1);
    EXPECT_NE(copy.MembershipStamp(), one);
    EXPECT_EQ(items.MembershipStamp(), one);
    Collection<int> moved = std::move(items);
    EXPECT_EQ(moved.MembershipStamp(), one);
    EXPECT_NE(items.MembershipStamp(), one);  // NOLINT(bugprone-use-after-move): left empty on purpose
    EXPECT_EQ(items.Count(), 0);
}

TEST(RandomSource, FollowsTheRuntimeGenerator) {
    RandomSource source;
    // The generator's first three draws without Randomize.
    EXPECT_FLOAT_EQ(source.Next(), 0.7055475f);
    EXPECT_FLOAT_EQ(source.Next(), 0.533424f);
    EXPECT_FLOAT_EQ(source.Next(), 0.5795186f);
    RandomSource a, b;
    a.Seed(12345);
    b.Seed(12345);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
}

TEST(Cp1252, RoundTripsEveryByteAndReplacesWhatItCannotHold) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x88\x9E"), "?");  // infinity has no single-byte form
}

// A text a Windows-1252 file cannot keep as it is, with the reason a refusal gives.
TEST(Cp1252, NamesWhatAFileCannotKeep) {
    const std::string noUtf8 = "holds a byte that is no character of UTF-8 text, which a session file cannot keep";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93", ""},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "holds the character '\xC5\x81', which a session file cannot keep"},
        {"ok \xE2\x9C\x93", "holds the character '\xE2\x9C\x93', which a session file cannot keep"},
        {"Bad \xC3(", noUtf8},
        // Longer forms than a character needs, which would be kept as "A" and ")".
        {"\xC1\x81", noUtf8},
        {"x\xE0\x80\xA9", noUtf8},
        // The same for a character Windows-1252 has: three bytes for the two of "\xC2\xA9".
        {"\xE0\x82\xA9", noUtf8},
        {"\xF0\x80\x80\xA9", noUtf8},
    };
    for (const auto& [text, problem] : cases) EXPECT_EQ(Cp1252KeepProblem(text, "a session file"), problem) << text;
}

TEST(Variant, ConvertsAsTheRuntimeDoes) {
    EXPECT_EQ(Variant(std::string(" 12.5 ")).ToDouble(), 12.5);
    EXPECT_EQ(Variant(true).ToInt16(), -1);
    EXPECT_EQ(Variant(2.5).ToInt16(), 2);
    EXPECT_EQ(Variant(0.1).ToString(), "0.1");
    EXPECT_EQ(Variant(1e20).ToString(), "1E+20");
    EXPECT_EQ(ErrorOf([] { Variant(std::string("abc")).ToDouble(); }), ErrorNumber::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { Variant::Null().ToString(); }), ErrorNumber::InvalidUseOfNull);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_FALSE(Variant().IsNull());
}

TEST(Variant, LeadingNumberReadsWhatStartsTheText) {
    const std::pair<const char*, double> cases[] = {
        {" 7 hours", 7},  {"12.5.3", 12.5}, {"-3abc", -3}, {"1e3x", 1000}, {"2E", 2},
        {"abc", 0},       {"", 0},          {"$12", 0},    {"\t+4", 4},    {".5", 0.5},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << text;
}

TEST(Event, RaisesToEveryHandlerInOrderAndStopsAfterDisconnect) {
    Event<int, std::string&> event;
    std::string log;
    auto first = event.Connect([&](int n, std::string& text) { log += "a" + std::to_string(n); text += "!"; });
    event.Connect([&](int n, std::string&) { log += "b" + std::to_string(n); });
    std::string text = "hi";
    event.Raise(1, text);
    event.Disconnect(first);
    event.Raise(2, text);
    EXPECT_EQ(log, "a1b1b2");
    EXPECT_EQ(text, "hi!");
}

}  // namespace
}  // namespace qm
