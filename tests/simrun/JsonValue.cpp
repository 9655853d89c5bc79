/*
 * Parses one JSON text into a JsonValue tree by recursive descent, and provides the value's
 * factory functions and member lookup. ParseJson builds a Reader over the caller's text, and
 * Document reads one value and then requires only blanks to remain. Value looks at the first
 * non-blank character to choose Object, Array, String, a literal word or Number, and passes down a
 * depth that each nested container raises by one. Every error goes through Fail, which throws
 * JsonError with the current offset, so a partly built tree is simply discarded.
 */
#include "tests/simrun/JsonValue.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace qm::simrun {

// Scans the members in order and returns the first match; a value that is not an object has no
// members, so it yields nullptr.
const JsonValue* JsonValue::Find(const std::string& name) const {
    for (const auto& [key, value] : members_)
        if (key == name) return &value;
    return nullptr;
}

JsonValue JsonValue::MakeBoolean(bool value) {
    JsonValue v(Kind::Boolean);
    v.boolean_ = value;
    return v;
}

JsonValue JsonValue::MakeNumber(double value) {
    JsonValue v(Kind::Number);
    v.number_ = value;
    return v;
}

JsonValue JsonValue::MakeString(std::string value) {
    JsonValue v(Kind::String);
    v.string_ = std::move(value);
    return v;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> elements) {
    JsonValue v(Kind::Array);
    v.elements_ = std::move(elements);
    return v;
}

JsonValue JsonValue::MakeObject(Members members) {
    JsonValue v(Kind::Object);
    v.members_ = std::move(members);
    return v;
}

namespace {

// Value(0) reads the top level, so 64 nested brackets reach depth 63 and pass, while a 65th opens
// at depth 64 and fails.
constexpr int MaxDepth = 64;

// Holds only a reference to the text, which must outlive the reader; pos_ is the single cursor
// every method advances.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    JsonValue Document() {
        JsonValue value = Value(0);
        SkipBlanks();
        if (pos_ != text_.size()) Fail("unexpected text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw JsonError(what + " at offset " + std::to_string(pos_));
    }

    void SkipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Reaching the end here always fails, so callers that peek never have to test for it
    // themselves.
    char Peek() {
        SkipBlanks();
        if (pos_ >= text_.size()) Fail("unexpected end of text");
        return text_[pos_];
    }

    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    // Compares from the peeked letter itself, so "tru" runs past the end and fails as an unknown
    // word.
    void Word(const char* word) {
        for (const char* p = word; *p; ++p, ++pos_)
            if (pos_ >= text_.size() || text_[pos_] != *p) Fail("unknown word");
    }

    JsonValue Value(int depth) {
        if (depth >= MaxDepth) Fail("nesting too deep");
        switch (Peek()) {
        case '{': return Object(depth);
        case '[': return Array(depth);
        case '"': return JsonValue::MakeString(String());
        case 't': Word("true"); return JsonValue::MakeBoolean(true);
        case 'f': Word("false"); return JsonValue::MakeBoolean(false);
        case 'n': Word("null"); return JsonValue::MakeNull();
        // Anything else goes to Number, which reports a missing value when no digit follows an
        // optional minus.
        default: return Number();
        }
    }

    JsonValue Object(int depth) {
        Expect('{');
        JsonValue::Members members;
        if (Peek() == '}') {
            ++pos_;
            return JsonValue::MakeObject(std::move(members));
        }
        for (;;) {
            if (Peek() != '"') Fail("expected a member name");
            std::string name = String();
            // Repeated names are refused by a linear check for each member, so reading an object
            // takes time quadratic in its member count.
            for (const auto& member : members)
                if (member.first == name) Fail("member \"" + name + "\" given twice");
            Expect(':');
            members.emplace_back(std::move(name), Value(depth + 1));
            if (Peek() == '}') {
                ++pos_;
                return JsonValue::MakeObject(std::move(members));
            }
            Expect(',');
        }
    }

    JsonValue Array(int depth) {
        Expect('[');
        std::vector<JsonValue> elements;
        if (Peek() == ']') {
            ++pos_;
            return JsonValue::MakeArray(std::move(elements));
        }
        for (;;) {
            elements.push_back(Value(depth + 1));
            if (Peek() == ']') {
                ++pos_;
                return JsonValue::MakeArray(std::move(elements));
            }
            Expect(',');
        }
    }

    uint32_t Hex4() {
        if (text_.size() - pos_ < 4) Fail("short \\u escape");
        uint32_t code = 0;
        auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        // Requiring the end to fall exactly four characters on rejects any non-hex character among
        // them.
        if (ec != std::errc() || end != text_.data() + pos_ + 4) Fail("bad \\u escape");
        pos_ += 4;
        return code;
    }

    // Encodes a code point in one to four bytes, chosen by its range; for example 0xE9 gives 0xC3
    // 0xA9.
    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string String() {
        Expect('"');
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) Fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
            // Bytes of 0x80 and above are copied unchecked, so invalid UTF-8 in the text passes
            // straight through.
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) Fail("unterminated string");
            switch (text_[pos_++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t code = Hex4();
                // A high surrogate must be followed at once by a low one; D83D then DE00 combine
                // to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (code >= 0xD800 && code < 0xDC00) {
                    if (text_.compare(pos_, 2, "\\u") != 0) Fail("lone surrogate");
                    pos_ += 2;
                    const uint32_t low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("lone surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    Fail("lone surrogate");
                }
                AppendUtf8(out, code);
                break;
            }
            // Steps back so that the reported offset points at the unknown escape letter.
            default: --pos_; Fail("bad escape");
            }
        }
    }

    JsonValue Number() {
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const size_t digits = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (pos_ == digits) Fail("expected a value");
        // At least one digit was read, so digits still indexes a digit here; "0" and "-0" pass,
        // while "01" fails.
        if (text_[digits] == '0' && pos_ - digits > 1) Fail("leading zero");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            const size_t fraction = ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            if (pos_ == fraction) Fail("digits expected after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            const size_t exponent = pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            if (pos_ == exponent) Fail("digits expected in exponent");
        }
        double value = 0;
        auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        // The scan above has already checked the grammar, so from_chars fails here on a number out
        // of range, such as 1e999.
        if (ec != std::errc() || end != text_.data() + pos_) Fail("number out of range");
        return JsonValue::MakeNumber(value);
    }

    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

// The temporary Reader lives until the full expression ends, so its reference to text stays valid
// for the whole parse.
JsonValue ParseJson(const std::string& text) { return Reader(text).Document(); }

}  // namespace qm::simrun
