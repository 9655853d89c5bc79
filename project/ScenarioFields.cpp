/*
 * Converts the fields of one scenario row into the types the loaders ask for, checking ranges and
 * texts on the way. Every reader hands a conversion to Read, which applies it to the row's value
 * and passes any RuntimeError to Refuse. Refuse keeps the error number and prefixes the table, the
 * row and the field, so each failure says where it stands.
 */
#include "project/ScenarioFields.h"

#include <cstdint>
#include <limits>
#include <string>

#include "project/RealRange.h"
#include "runtime/Cp1252.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace qm {

// The catch branch ends in Refuse, which always throws, so the deduced return type comes from the
// conversion alone.
template <typename Convert>
auto ScenarioFields::Read(const std::string& field, Convert convert) const {
    try {
        // The field lookup sits inside the try with the conversion, so a RuntimeError from either
        // is named with the field.
        return convert(row_[field]);
    } catch (const RuntimeError& error) {
        Refuse(field, error.Number(), error.Description());
    }
}

void ScenarioFields::Refuse(const std::string& field, int32_t number, const std::string& description) const {
    std::string where = "Field " + field + " of table " + table_;
    // A row number of 0 or below counts as unknown and is left out of the text.
    if (row_.Number() > 0) where += ", row " + std::to_string(row_.Number());
    // The table name is given as the error's source.
    throw RuntimeError(number, where + ": " + description, table_);
}

namespace {

template <typename Int>
Int WholeNumber(const Variant& stored, double lowest) {
    // Rounding comes before the range check: for int16_t, 32767.4 rounds to 32767 and passes,
    // while 32767.5 rounds half to even to 32768 and overflows.
    const double value = RoundHalfEven(stored.ToDouble());
    // The upper bound is always the type's maximum; the lower one is the caller's, either the
    // type's minimum or 0. The value is named as the stored text shows it.
    return static_cast<Int>(WithinRange(value, stored.ToString(), {lowest, std::numeric_limits<Int>::max()}));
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
    // The check against kAnyReal comes first, so the cast never meets a finite value beyond what a
    // float holds.
    return static_cast<float>(Within(field, kAnyReal));
}

double ScenarioFields::Double(const std::string& field) const { return Within(field, kAnyReal); }

double ScenarioFields::NonNegativeDouble(const std::string& field) const { return Within(field, kNonNegativeReal); }

double ScenarioFields::Fraction(const std::string& field) const { return Within(field, kFraction); }

double ScenarioFields::Within(const std::string& field, const RealRange& range) const {
    return Read(field, [&](const Variant& v) { return WithinRange(v.ToDouble(), v.ToString(), range); });
}

bool ScenarioFields::Bool(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.ToBool(); });
}

std::string ScenarioFields::Text(const std::string& field) const {
    std::string text = Read(field, [](const Variant& v) { return v.ToString(); });
    // Session files hold texts in Windows-1252: a character it has no form for would come back
    // from a saved session as "?", so the scenario is refused where the text stands.
    if (const std::string problem = Cp1252KeepProblem(text, "a session file"); !problem.empty())
        Refuse(field, ErrorNumber::InvalidArgument, "The text " + problem + ".");
    return text;
}

std::string ScenarioFields::TextOrEmpty(const std::string& field) const {
    // The Null check comes first, so a Null field never reaches Text's conversion.
    return IsNull(field) ? std::string() : Text(field);
}

bool ScenarioFields::IsNull(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.IsNull(); });
}

Variant ScenarioFields::Value(const std::string& field) const {
    return Read(field, [](const Variant& v) {
        // Only this reader refuses Null by itself; the value is otherwise returned exactly as
        // stored.
        if (v.IsNull()) Raise(ErrorNumber::InvalidUseOfNull, {}, "Invalid use of Null");
        return v;
    });
}

bool ScenarioFields::IsFalse(const std::string& field) const {
    // IsNull is checked first, so a Null field reads as not False instead of raising from Bool.
    return !IsNull(field) && !Bool(field);
}

}  // namespace qm
