#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qm {

// Error numbers that the model raises and that callers test for.
namespace ErrorNumber {
inline constexpr int32_t InvalidArgument = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t DuplicateKey = 457;
inline constexpr int32_t ClassNameMismatch = static_cast<int32_t>(0x80040080u);
}  // namespace ErrorNumber

// A typed run-time error: the number, description and source the central
// error handler shows. Every failure of the model that a caller or the learner
// must hear of is thrown as one of these.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, std::string description, std::string source = {});

    int32_t Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Source() const { return source_; }

private:
    int32_t number_;
    std::string description_;
    std::string source_;
};

// The standard wording for the numbers above ("Overflow", "Subscript out of range", ...).
std::string StandardDescription(int32_t number);

// Throws RuntimeError with the standard description when none is given.
[[noreturn]] void Raise(int32_t number, const std::string& source = {}, const std::string& description = {});

}  // namespace qm
