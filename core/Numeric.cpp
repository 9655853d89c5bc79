/*
 * Rounds doubles half to even and converts or combines 16- and 32-bit integers, raising Overflow
 * or DivisionByZero through Raise instead of wrapping. LeadingNumber reads the number at the start
 * of a text.
 */
#include "core/Numeric.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/RuntimeError.h"

namespace qm {

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floorValue = std::floor(value);
    double fraction = value - floorValue;
    if (fraction > 0.5) return floorValue + 1.0;
    if (fraction < 0.5) return floorValue;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, which
    // is odd) gives -2.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

double RoundHalfEven(double value, int digits) {
    // Zero or negative digits round to a whole number. Otherwise the value is scaled first: 1.25
    // with one digit becomes 12.5, rounds to 12 and returns 1.2.
    if (digits <= 0) return RoundHalfEven(value);
    double scale = std::pow(10.0, digits);
    return RoundHalfEven(value * scale) / scale;
}

namespace {
template <typename Int>
Int ToChecked(double value) {
    if (std::isnan(value)) Raise(ErrorNumber::Overflow);
    double rounded = RoundHalfEven(value);
    // The range is tested after rounding, so 32767.5 rounds to 32768 and overflows an int16_t
    // while 32767.4 passes. Infinities fail the same test.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        Raise(ErrorNumber::Overflow);
    return static_cast<Int>(rounded);
}
}  // namespace

int16_t ToInt16(double value) { return ToChecked<int16_t>(value); }
int32_t ToInt32(double value) { return ToChecked<int32_t>(value); }

int16_t CheckedInt16(int64_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        Raise(ErrorNumber::Overflow);
    return static_cast<int16_t>(value);
}

int32_t CheckedInt32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Raise(ErrorNumber::Overflow);
    return static_cast<int32_t>(value);
}

// Operands are widened to 64 bits, so the exact result is range-checked instead of wrapping.
int16_t AddInt16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} + b); }
int16_t SubInt16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} - b); }
int16_t MulInt16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} * b); }

int16_t DivInt16(int16_t a, int16_t b) {
    if (b == 0) Raise(ErrorNumber::DivisionByZero);
    // Division truncates toward zero; -32768 / -1 gives 32768, which raises Overflow.
    return CheckedInt16(int64_t{a} / b);
}

int32_t AddInt32(int32_t a, int32_t b) { return CheckedInt32(int64_t{a} + b); }
int32_t SubInt32(int32_t a, int32_t b) { return CheckedInt32(int64_t{a} - b); }
int32_t MulInt32(int32_t a, int32_t b) { return CheckedInt32(int64_t{a} * b); }

double LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // An exponent letter (d or D is read as e) is taken only after a digit and with at least one
    // digit after its sign. So "  -12.5d3x" gives -12500 while "1e+" gives 1; a text with no digit
    // gives 0.
    if (digits && i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (text[j] == '+' || text[j] == '-') exponent += text[j++];
        const size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
        if (j > start) number += exponent;
    }
    return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

}  // namespace qm
