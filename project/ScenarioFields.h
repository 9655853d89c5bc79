#pragma once

#include <cstdint>
#include <string>

#include "project/RealRange.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

// The fields of one scenario row, converted with Variant's rules (integers round half to
// even, Null raises invalid use of Null). Every number must lie within the range of its field's
// type: a 16-bit or 32-bit integer's, and for real numbers what a single holds either way
// (finite, at most about 3.4E+38), so that a value the models cannot compute with fails the load
// instead of a week. A failed conversion, a value out of range or a missing field is raised
// again with its number and a description that names the table, the row (when known) and the
// field, so a bad scenario row says where it is.
class ScenarioFields {
public:
    ScenarioFields(const ScenarioRow& row, std::string table) : row_(row), table_(std::move(table)) {}

    // Out of range raises overflow (6).
    int16_t Int16(const std::string& field) const;
    int32_t Int32(const std::string& field) const;
    float Single(const std::string& field) const;
    double Double(const std::string& field) const;
    // For amounts that have no meaning below zero (days, hours, money, counts of workers or
    // defects): a negative value raises invalid argument (5), named as a failed conversion is.
    int16_t NonNegativeInt16(const std::string& field) const;
    double NonNegativeDouble(const std::string& field) const;
    // A share of a whole or a level, from 0 to 1 (a worker's availability, where 1 is full
    // time; a probability; a tolerance or knowledge).
    double Fraction(const std::string& field) const;
    // A real number the range holds; outside it raises overflow, or invalid argument for a
    // negative value where the range starts at 0.
    double Within(const std::string& field, const RealRange& range) const;
    bool Bool(const std::string& field) const;
    // A text that a session file cannot keep (a character Windows-1252 has no form for) raises
    // invalid argument (5), so that it is refused here instead of coming back changed.
    std::string Text(const std::string& field) const;
    // The text, or empty when the field is Null.
    std::string TextOrEmpty(const std::string& field) const;
    bool IsNull(const std::string& field) const;
    // The value as stored, for binding as a key; Null raises invalid use of Null.
    Variant Value(const std::string& field) const;
    // True only when the field holds False: Null and every other value are not False.
    bool IsFalse(const std::string& field) const;
    // Refuses a value that reads well but is wrong with the rows around it (a repeated key, a sum
    // past its range): the error, with the number given, names the field as a failed read does.
    [[noreturn]] void Refuse(const std::string& field, int32_t number, const std::string& description) const;

private:
    template <typename Convert>
    auto Read(const std::string& field, Convert convert) const;

    const ScenarioRow& row_;
    std::string table_;
};

}  // namespace qm
