#include "project/ScenarioFields.h"

#include <cstdint>
#include <limits>
#include <string>

#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace qm {

template <typename Convert>
auto ScenarioFields::Read(const std::string& field, Convert convert) const {
    try {
        return convert(row_[field]);
    } catch (const RuntimeError& error) {
        Refuse(field, error.Number(), error.Description());
    }
}

void ScenarioFields::Refuse(const std::string& field, int32_t number, const std::string& description) const {
    std::string where = "Field " + field + " of table " + table_;
    if (row_.Number() > 0) where += ", row " + std::to_string(row_.Number());
    throw RuntimeError(number, where + ": " + description, table_);
}

namespace {

// The bound of a scenario's real numbers either way: what a single-precision field holds. The
// models multiply these values together and keep their results in doubles, singles and 16-bit
// integers; within a single's range those products stay finite, while a staffing of 1E+200
// would load and then fail every week.
constexpr double kLargestReal = std::numeric_limits<float>::max();

// The value when it lies from `lowest` to `highest`; otherwise (NaN and infinities included) an
// error naming the value as stored and the range.
double WithinRange(double value, const Variant& stored, double lowest, double highest) {
    if (value >= lowest && value <= highest) return value;
    if (lowest == 0 && value < 0)
        Raise(ErrorNumber::InvalidArgument, {}, "The value " + stored.ToString() + " cannot be negative");
    Raise(ErrorNumber::Overflow, {},
          "The value " + stored.ToString() + " is out of range: it must lie from " + NumberToText(lowest) + " to " +
              NumberToText(highest));
}

template <typename Int>
Int WholeNumber(const Variant& stored, double lowest) {
    const double value = RoundHalfEven(stored.ToDouble());
    return static_cast<Int>(WithinRange(value, stored, lowest, std::numeric_limits<Int>::max()));
}

}  // namespace

int16_t ScenarioFields::Int16(const std::string& field) const {
    return Read(field, [](const Variant& v) { return WholeNumber<int16_t>(v, std::numeric_limits<int16_t>::min()); });
}

int16_t ScenarioFields::NonNegativeInt16(const std::string& field) const {
    return Read(field, [](const Variant& v) { return WholeNumber<int16_t>(v, 0); });
}

int32_t ScenarioFields::Int32(const std::string& field) const {
    return Read(field, [](const Variant& v) { return WholeNumber<int32_t>(v, std::numeric_limits<int32_t>::min()); });
}

float ScenarioFields::Single(const std::string& field) const {
    return static_cast<float>(Within(field, -kLargestReal, kLargestReal));
}

double ScenarioFields::Double(const std::string& field) const { return Within(field, -kLargestReal, kLargestReal); }

double ScenarioFields::NonNegativeDouble(const std::string& field) const { return Within(field, 0, kLargestReal); }

double ScenarioFields::Fraction(const std::string& field) const { return Within(field, 0, 1); }

double ScenarioFields::Within(const std::string& field, double lowest, double highest) const {
    return Read(field, [=](const Variant& v) { return WithinRange(v.ToDouble(), v, lowest, highest); });
}

bool ScenarioFields::Bool(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.ToBool(); });
}

std::string ScenarioFields::Text(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.ToString(); });
}

std::string ScenarioFields::TextOrEmpty(const std::string& field) const {
    return IsNull(field) ? std::string() : Text(field);
}

bool ScenarioFields::IsNull(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.IsNull(); });
}

Variant ScenarioFields::Value(const std::string& field) const {
    return Read(field, [](const Variant& v) {
        if (v.IsNull()) Raise(ErrorNumber::InvalidUseOfNull, {}, "Invalid use of Null");
        return v;
    });
}

bool ScenarioFields::IsFalse(const std::string& field) const {
    return !IsNull(field) && !Bool(field);
}

}  // namespace qm
