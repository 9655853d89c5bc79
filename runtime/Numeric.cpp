#include "runtime/Numeric.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "runtime/RuntimeError.h"

namespace qm {

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floorValue = std::floor(value);
    double fraction = value - floorValue;
    if (fraction > 0.5) return floorValue + 1.0;
    if (fraction < 0.5) return floorValue;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

double RoundHalfEven(double value, int digits) {
    if (digits <= 0) return RoundHalfEven(value);
    double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // A number this large has no digits after the point left to round; scaling it only overflows.
    if (std::isfinite(value) && !std::isfinite(scaled)) return value;
    return RoundHalfEven(scaled) / scale;
}

double ShortestDecimal(float value) {
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 1, value);
    *written.ptr = '\0';
    return std::strtod(digits, nullptr);
}

// The fewest digits that read back as the value, laid out as the program's other number texts
// are ("%.15G", as "1E+300" and "NAN"): with at least 15 significant digits a value those texts
// show exactly reads the same here, and only a value they round shows more digits. Neither form
// depends on the locale.
std::string ShortestText(double value) {
    char text[40];
    char* const shortestEnd =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific).ptr;
    const auto significant = static_cast<int>(std::count_if(
        text, std::find(text, shortestEnd, 'e'), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
    const int precision = std::max(significant, std::numeric_limits<double>::digits10);
    std::string laidOut(
        text, std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, precision).ptr);
    for (char& c : laidOut) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return laidOut;
}

namespace {
template <typename Int>
Int ToChecked(double value) {
    if (std::isnan(value)) Raise(ErrorNumber::Overflow);
    double rounded = RoundHalfEven(value);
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

int16_t AddInt16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} + b); }
int16_t SubInt16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} - b); }
int16_t MulInt16(int16_t a, int16_t b) { return CheckedInt16(int64_t{a} * b); }

int16_t DivInt16(int16_t a, int16_t b) {
    if (b == 0) Raise(ErrorNumber::DivisionByZero);
    return CheckedInt16(int64_t{a} / b);
}

int32_t AddInt32(int32_t a, int32_t b) { return CheckedInt32(int64_t{a} + b); }
int32_t SubInt32(int32_t a, int32_t b) { return CheckedInt32(int64_t{a} - b); }
int32_t MulInt32(int32_t a, int32_t b) { return CheckedInt32(int64_t{a} * b); }

}  // namespace qm
