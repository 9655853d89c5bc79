#include "project/ScenarioFields.h"

#include <string>

#include "runtime/RuntimeError.h"

namespace qm {

template <typename Convert>
auto ScenarioFields::Read(const std::string& field, Convert convert) const {
    try {
        return convert(row_[field]);
    } catch (const RuntimeError& error) {
        std::string where = "Field " + field + " of table " + table_;
        if (row_.Number() > 0) where += ", row " + std::to_string(row_.Number());
        throw RuntimeError(error.Number(), where + ": " + error.Description(), table_);
    }
}

int16_t ScenarioFields::Int16(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.ToInt16(); });
}

int32_t ScenarioFields::Int32(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.ToInt32(); });
}

float ScenarioFields::Single(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.ToSingle(); });
}

double ScenarioFields::Double(const std::string& field) const {
    return Read(field, [](const Variant& v) { return v.ToDouble(); });
}

namespace {

template <typename Number>
Number NotNegative(Number value, const Variant& stored) {
    if (value < 0)
        Raise(ErrorNumber::InvalidArgument, {}, "The value " + stored.ToString() + " cannot be negative");
    return value;
}

}  // namespace

int16_t ScenarioFields::NonNegativeInt16(const std::string& field) const {
    return Read(field, [](const Variant& v) { return NotNegative(v.ToInt16(), v); });
}

double ScenarioFields::NonNegativeDouble(const std::string& field) const {
    return Read(field, [](const Variant& v) { return NotNegative(v.ToDouble(), v); });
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
