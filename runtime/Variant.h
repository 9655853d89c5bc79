#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qm {

// The type tags of values; the archive writes them as the 2-byte tag of each value.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit signed
    Long = 3,      // 32-bit signed
    Single = 4,
    Double = 5,
    String = 8,
    Boolean = 11,
    SingleArray = 0x2004,
    DoubleArray = 0x2005,
};

// One dimension of an array value: its lower bound and element count.
struct ArrayBound {
    int32_t lower = 0;
    int32_t count = 0;
    bool operator==(const ArrayBound&) const = default;
};

// A multi-dimensional array, stored with the first index varying fastest (the session file's order).
template <typename Element>
struct VarArray {
    std::vector<ArrayBound> bounds;
    std::vector<Element> elements;
    bool operator==(const VarArray&) const = default;

    // Flat position of the element at the given indices (one per dimension).
    size_t FlatIndex(const std::vector<int32_t>& indices) const;
};
using SingleArray = VarArray<float>;
using DoubleArray = VarArray<double>;

struct EmptyValue { bool operator==(const EmptyValue&) const = default; };
struct NullValue { bool operator==(const NullValue&) const = default; };

// The tagged value: what the archive writes and reads and what a scenario-database field holds.
// Empty (never assigned) and Null (a database field without a value) are distinct from every value.
class Variant {
public:
    using Storage = std::variant<EmptyValue, NullValue, int16_t, int32_t, float, double, std::string, bool,
                                 SingleArray, DoubleArray>;

    Variant() = default;
    Variant(int16_t v) : value_(v) {}
    Variant(int32_t v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(SingleArray v) : value_(std::move(v)) {}
    Variant(DoubleArray v) : value_(std::move(v)) {}
    static Variant Null() { Variant v; v.value_ = NullValue{}; return v; }

    VarType Type() const;
    bool IsEmpty() const { return std::holds_alternative<EmptyValue>(value_); }
    bool IsNull() const { return std::holds_alternative<NullValue>(value_); }
    bool IsNumeric() const;  // a number or a boolean
    const Storage& Raw() const { return value_; }

    // Conversions with one set of rules everywhere: numbers round half to even into integers and
    // raise overflow (6) when out of range; text converts when it reads as a number, else
    // type mismatch (13); Empty converts to 0 or ""; Null raises invalid use of Null (94).
    double ToDouble() const;
    float ToSingle() const;
    int16_t ToInt16() const;
    int32_t ToInt32() const;
    bool ToBool() const;
    std::string ToString() const;

    const SingleArray& AsSingleArray() const;  // type mismatch when not a single array
    const DoubleArray& AsDoubleArray() const;

    bool operator==(const Variant& other) const { return value_ == other.value_; }

private:
    Storage value_;
};

// Text of a number as the program shows it: up to 15 significant digits, "1E+20" style exponents.
std::string NumberToText(double value);
// Parses a number the way the conversions above read text ("  12.5 ", "-3", "1E3");
// false when the text is not a number.
bool TextToNumber(const std::string& text, double& value);
// The number at the start of the text: blanks skipped, its exponent marked with E or D, reading
// stops at the first character that cannot continue the number; no number gives 0.
double LeadingNumber(const std::string& text);

namespace ErrorNumber {
inline constexpr int32_t InvalidUseOfNull = 94;
}

template <typename Element>
size_t VarArray<Element>::FlatIndex(const std::vector<int32_t>& indices) const {
    size_t flat = 0;
    size_t stride = 1;
    for (size_t d = 0; d < bounds.size() && d < indices.size(); ++d) {
        flat += static_cast<size_t>(indices[d] - bounds[d].lower) * stride;
        stride *= static_cast<size_t>(bounds[d].count);
    }
    return flat;
}

}  // namespace qm
