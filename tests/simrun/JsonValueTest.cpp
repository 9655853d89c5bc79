/*
 * Checks ParseJson on the nesting and escapes the fixtures use and on a list of malformed texts.
 * It then checks that JsonWriter's output, including its replacement of bad UTF-8 bytes, reads
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/simrun/JsonValue.h"
#include "tests/simrun/JsonWriter.h"

namespace qm::simrun {
namespace {

TEST(JsonReader, ReadsTheShapesTheFixturesUse) {
    const JsonValue root = ParseJson(
        " {\"weeks\": {\"1\": {\"Dana O'Neil\": {\"tasks\": [\"1\", \"2\"], \"overtime\": 4}}},"
        " \"x\": [true, false, null, -1.5e2, 0, \"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\"]}\n");
    const JsonValue& dana = *root.Find("weeks")->Find("1")->Find("Dana O'Neil");
    EXPECT_EQ(dana.Find("tasks")->Elements()[1].String(), "2");
    EXPECT_EQ(dana.Find("overtime")->Number(), 4);
    const auto& x = root.Find("x")->Elements();
    ASSERT_EQ(x.size(), 6u);
    EXPECT_TRUE(x[0].Boolean());
    EXPECT_EQ(x[2].GetKind(), JsonValue::Kind::Null);
    EXPECT_EQ(x[3].Number(), -150);
    EXPECT_EQ(x[5].String(), "a\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(root.Find("missing"), nullptr);
}

TEST(JsonReader, RefusesWhatIsNotJson) {
    // Each text breaks one rule, from empty input and trailing commas to a lone surrogate, a raw
    // tab, a repeated member and an exponent out of range.
    const std::vector<std::string> texts = {"", "{", "{\"a\" 1}", "{\"a\": 1,}", "[1 2]", "[1,]", "01", "1.", "-", "1e", "tru", "\"open", "\"\\x\"",
          "\"\\ud800\"", "\"\\udc00\"", "\"\\u12\"", "\"tab\there\"", "{\"a\": 1, \"a\": 2}", "1 2", "1e999",
          std::string(65, '[') + std::string(65, ']')};
    for (const std::string& text : texts)
        EXPECT_THROW(ParseJson(text), JsonError) << text;
    // Sixty-four levels is the deepest accepted, one fewer than the last refused text.
    EXPECT_NO_THROW(ParseJson(std::string(64, '[') + std::string(64, ']')));
}

TEST(JsonWriter, WritesWhatTheReaderReadsBack) {
    JsonWriter json;
    json.BeginObject();
    json.Key("a\"b");
    json.BeginArray();
    json.Integer(-3);
    json.Number(0.1);
    // Infinity has no JSON form, so the writer emits null in its place.
    json.Number(1.0 / 0.0);
    json.String(std::string("x\n\x01", 3));
    json.BeginObject();
    json.EndObject();
    json.EndArray();
    json.Key("c");
    json.Boolean(false);
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\"a\\\"b\":[-3,0.1,null,\"x\\n\\u0001\",{}],\"c\":false}\n");
    const JsonValue back = ParseJson(json.Text());
    EXPECT_EQ(back.Find("a\"b")->Elements()[3].String(), std::string("x\n\x01", 3));
}

// A damaged database's texts hold any bytes: each one that is not part of well-formed UTF-8
// becomes the replacement character, so the JSON stays UTF-8.
TEST(JsonWriter, WritesOnlyWellFormedUtf8) {
    struct Case {
        std::string bytes;
        std::string written;
    };
    const std::string replaced = "\\ufffd";
    // A byte cut off from its sequence is replaced on its own: in E2 82 x the lead fails on x,
    // then 82 is a stray continuation byte, which gives two replacements.
    const Case cases[] = {
        {"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + replaced + "b"},                          // a byte no sequence starts with
        {"\x80" "c", replaced + "c"},                                // a stray continuation byte
        {"\xC3", replaced},                                        // cut short at the end
        {"\xE2\x82" "x", replaced + replaced + "x"},                 // cut short before another character
        {"\xC0\xAF", replaced + replaced},                          // overlong
        {"\xED\xA0\x80", replaced + replaced + replaced},           // a surrogate
        {"\xF4\x90\x80\x80", replaced + replaced + replaced + replaced},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        JsonWriter json;
        json.String(c.bytes);
        EXPECT_EQ(json.Text(), "\"" + c.written + "\"\n") << c.bytes;
        // Whatever bytes went in, the written text must be JSON that the reader accepts.
        EXPECT_NO_THROW(ParseJson(json.Text())) << c.bytes;
    }
}

}  // namespace
}  // namespace qm::simrun
