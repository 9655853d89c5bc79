#pragma once

#include <cstdint>
#include <string>

#include "runtime/ScenarioDatabase.h"

namespace qm {

// The fields of one scenario row, converted with Variant's rules (integers round half to
// even and raise overflow, Null raises invalid use of Null). A failed conversion or a missing
// field is raised again with its number and a description that names the table, the row (when
// known) and the field, so a bad scenario row says where it is.
class ScenarioFields {
public:
    ScenarioFields(const ScenarioRow& row, std::string table) : row_(row), table_(std::move(table)) {}

    int16_t Int16(const std::string& field) const;
    int32_t Int32(const std::string& field) const;
    float Single(const std::string& field) const;
    double Double(const std::string& field) const;
    // For amounts that have no meaning below zero (days, hours, money, counts of workers or
    // defects): a negative value raises invalid argument (5), named as a failed conversion is.
    int16_t NonNegativeInt16(const std::string& field) const;
    double NonNegativeDouble(const std::string& field) const;
    bool Bool(const std::string& field) const;
    std::string Text(const std::string& field) const;
    // The text, or empty when the field is Null.
    std::string TextOrEmpty(const std::string& field) const;
    bool IsNull(const std::string& field) const;
    // The value as stored, for binding as a key; Null raises invalid use of Null.
    Variant Value(const std::string& field) const;
    // True only when the field holds False: Null and every other value are not False.
    bool IsFalse(const std::string& field) const;

private:
    template <typename Convert>
    auto Read(const std::string& field, Convert convert) const;

    const ScenarioRow& row_;
    std::string table_;
};

}  // namespace qm
