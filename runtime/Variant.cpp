/*
 * Implements the value conversions: each one dispatches on the stored alternative with std::visit,
 * numbers and booleans convert directly, text goes through TextToNumber, and Null or an array
 * raises. TextToNumber is the strict parse these conversions use, LeadingNumber the forgiving
 * prefix parse, and NumberToText the display form of a double.
 */
#include "runtime/Variant.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {
// Lets one std::visit call carry a separate lambda for each alternative.
template <class... Ts>
struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
}  // namespace

VarType Variant::Type() const {
    return std::visit(Overloaded{
                          [](const EmptyValue&) { return VarType::Empty; },
                          [](const NullValue&) { return VarType::Null; },
                          [](int16_t) { return VarType::Integer; },
                          [](int32_t) { return VarType::Long; },
                          [](float) { return VarType::Single; },
                          [](double) { return VarType::Double; },
                          [](const std::string&) { return VarType::String; },
                          [](bool) { return VarType::Boolean; },
                          [](const SingleArray&) { return VarType::SingleArray; },
                          [](const DoubleArray&) { return VarType::DoubleArray; },
                      },
                      value_);
}

bool Variant::IsNumeric() const {
    switch (Type()) {
    case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

bool TextToNumber(const std::string& text, double& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin == end) return false;
    std::string trimmed = text.substr(begin, end - begin);
    // Hexadecimal and other C forms are not numbers in scenario, rule or file texts.
    for (char c : trimmed)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* stop = nullptr;
    double parsed = std::strtod(trimmed.c_str(), &stop);
    // The character filter still lets through texts such as "1-2" or "e"; strtod stops early on
    // them, and this check rejects any text it did not read to the end.
    if (stop != trimmed.c_str() + trimmed.size()) return false;
    value = parsed;
    return true;
}

double LeadingNumber(const std::string& text) {
    // Only spaces and tabs are skipped here, not the full whitespace that TextToNumber trims.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    // A second point ends the number: "1.2.3" reads as 1.2.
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
    // An exponent marker counts only after a digit and with a character after it: "3E" gives 3.
    if (digits && i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        // D is rewritten as e so that strtod reads it: "12.5D3 kg" becomes "12.5e3", which is
        // 12500.
        std::string exponent = "e";
        if (text[j] == '+' || text[j] == '-') exponent += text[j++];
        const size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
        // A marker with no exponent digits is dropped: "3E+x" gives 3.
        if (j > start) number += exponent;
    }
    // A sign or point without digits, as in "-." or "abc", gives 0.
    return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

std::string NumberToText(double value) {
    // This also catches -0.0, which compares equal to 0, so it shows as "0" rather than "-0".
    if (value == 0.0) return "0";
    char buffer[64];
    // Fifteen significant digits: 0.1 shows as "0.1" and 1e20 as "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    // "%G" writes exponents with at least two digits ("1E+20"), the form the program shows.
    return text;
}

double Variant::ToDouble() const {
    return std::visit(Overloaded{
                          [](const EmptyValue&) { return 0.0; },
                          [](const NullValue&) -> double { Raise(ErrorNumber::InvalidUseOfNull, {}, "Invalid use of Null"); },
                          [](int16_t v) { return static_cast<double>(v); },
                          [](int32_t v) { return static_cast<double>(v); },
                          [](float v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](const std::string& v) {
                              double parsed = 0;
                              if (!TextToNumber(v, parsed)) Raise(ErrorNumber::TypeMismatch);
                              return parsed;
                          },
                          [](bool v) { return v ? -1.0 : 0.0; },
                          [](const SingleArray&) -> double { Raise(ErrorNumber::TypeMismatch); },
                          [](const DoubleArray&) -> double { Raise(ErrorNumber::TypeMismatch); },
                      },
                      value_);
}

float Variant::ToSingle() const {
    double v = ToDouble();
    // Only finite values beyond the largest float raise overflow; infinity and NaN reach the cast
    // as they are.
    if (std::isfinite(v) && std::fabs(v) > 3.402823466e38) Raise(ErrorNumber::Overflow);
    return static_cast<float>(v);
}

int16_t Variant::ToInt16() const { return qm::ToInt16(ToDouble()); }
int32_t Variant::ToInt32() const { return qm::ToInt32(ToDouble()); }

bool Variant::ToBool() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (text->size() == 4 && (*text == "True" || *text == "TRUE" || *text == "true")) return true;
        if (text->size() == 5 && (*text == "False" || *text == "FALSE" || *text == "false")) return false;
    }
    // Any other text must read as a number: "0" gives false and "2" gives true.
    return ToDouble() != 0.0;
}

std::string Variant::ToString() const {
    return std::visit(Overloaded{
                          [](const EmptyValue&) { return std::string(); },
                          [](const NullValue&) -> std::string { Raise(ErrorNumber::InvalidUseOfNull, {}, "Invalid use of Null"); },
                          [](int16_t v) { return std::to_string(v); },
                          [](int32_t v) { return std::to_string(v); },
                          [](float v) {
                              char buffer[32];
                              std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(v));
                              // A float shows with seven significant digits; zero, -0.0f included,
                              // shows as "0".
                              return v == 0.0f ? std::string("0") : std::string(buffer);
                          },
                          [](double v) { return NumberToText(v); },
                          [](const std::string& v) { return v; },
                          [](bool v) { return std::string(v ? "True" : "False"); },
                          [](const SingleArray&) -> std::string { Raise(ErrorNumber::TypeMismatch); },
                          [](const DoubleArray&) -> std::string { Raise(ErrorNumber::TypeMismatch); },
                      },
                      value_);
}

const SingleArray& Variant::AsSingleArray() const {
    // The reference points into this Variant's storage and is valid only while the value is
    // neither changed nor destroyed.
    if (const auto* array = std::get_if<SingleArray>(&value_)) return *array;
    Raise(ErrorNumber::TypeMismatch);
}

const DoubleArray& Variant::AsDoubleArray() const {
    if (const auto* array = std::get_if<DoubleArray>(&value_)) return *array;
    Raise(ErrorNumber::TypeMismatch);
}

}  // namespace qm
