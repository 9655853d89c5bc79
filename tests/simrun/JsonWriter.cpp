#include "tests/simrun/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace qm::simrun {

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back()) text_ += ',';
        filled_.back() = true;
    }
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    text_ += bracket;
    filled_.push_back(false);
}

void JsonWriter::Close(char bracket) {
    filled_.pop_back();
    text_ += bracket;
}

void JsonWriter::Key(const std::string& name) {
    String(name);
    text_ += ':';
    afterKey_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

void JsonWriter::Boolean(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Integer(int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, end);
}

namespace {

// The length of the well-formed UTF-8 sequence that starts at `text[i]`, or 0 when the bytes
// there are none: a stray continuation byte, a sequence cut short or written overlong, a
// surrogate, a code point beyond U+10FFFF.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const size_t length = lead < 0x80               ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    if (length <= 1) return length;
    if (i + length > text.size()) return 0;
    char32_t codePoint = lead & (0x7F >> length);
    for (size_t k = i + 1; k < i + length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(k) & 0x3F);
    }
    // The smallest code point that needs each length: anything less was written overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

// Texts from a scenario database or a session file may hold any bytes; JSON is UTF-8, so each
// byte that is not part of a well-formed sequence is written as the replacement character.
void JsonWriter::String(const std::string& value) {
    BeforeValue();
    text_ += '"';
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const size_t length = Utf8SequenceLength(value, i);
            if (length == 0) {
                text_ += "\\ufffd";
            } else {
                text_.append(value, i, length);
                i += length - 1;
            }
            continue;
        }
        switch (c) {
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        case '\n': text_ += "\\n"; break;
        case '\r': text_ += "\\r"; break;
        case '\t': text_ += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                text_ += escape;
            } else {
                text_ += c;
            }
        }
    }
    text_ += '"';
}

}  // namespace qm::simrun
