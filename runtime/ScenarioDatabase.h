#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace qm {

// One row of a scenario table: field names and values in table order. A field without
// a value reads as Null, which no other value equals.
class ScenarioRow {
public:
    ScenarioRow();
    ScenarioRow(std::vector<std::string> names, std::vector<Variant> values, int64_t number = 0);
    // The same with field names shared by the rows of one read, so each row need not copy them.
    ScenarioRow(std::shared_ptr<const std::vector<std::string>> names, std::vector<Variant> values, int64_t number = 0);

    // The value of the named field, found without regard to case. A field the table does not
    // have raises run-time error 3265 (field not found).
    const Variant& operator[](const std::string& field) const;
    bool HasField(const std::string& field) const;
    bool IsNull(const std::string& field) const { return (*this)[field].IsNull(); }

    const std::vector<std::string>& Names() const { return *names_; }
    const std::vector<Variant>& Values() const { return values_; }
    // The row's place in its table as stored (1 for the first row written), so a message can
    // point the scenario's author at it; 0 when not known.
    int64_t Number() const { return number_; }

private:
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<Variant> values_;
    int64_t number_ = 0;
};

namespace ErrorNumber {
inline constexpr int32_t FieldNotFound = 3265;
inline constexpr int32_t DatabaseError = 3709;
}

// The scenario database, opened read-only. Table and field names come from the program's own
// code; every value a caller looks for is bound as a parameter, never joined into query text.
// Rows come in row order (the order they were stored) unless an order field is named.
class ScenarioDatabase {
public:
    virtual ~ScenarioDatabase() = default;

    // Every row of the table, in row order or ascending by `orderBy` when given.
    virtual std::vector<ScenarioRow> ReadTable(const std::string& table, const std::string& orderBy = {}) = 0;
    // The rows whose `field` equals the bound `value` (texts compare as the table's collation says).
    virtual std::vector<ScenarioRow> ReadWhere(const std::string& table, const std::string& field,
                                               const Variant& value, const std::string& orderBy = {}) = 0;
    virtual int64_t RowCount(const std::string& table) = 0;
    // The file the database was opened from.
    virtual std::string Path() const = 0;
};

}  // namespace qm
