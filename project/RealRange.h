#pragma once

#include <limits>
#include <string>

namespace qm {

// The real numbers a field holds: from `lowest` to `highest`, both included. NaN lies in no range.
struct RealRange {
    double lowest;
    double highest;

    bool Holds(double value) const { return value >= lowest && value <= highest; }
};

// The bound of a scenario's real numbers either way: what a single-precision field holds. The
// models multiply these values together and keep their results in doubles, singles and 16-bit
// integers; within a single's range those products stay finite, while a staffing of 1E+200
// would load and then fail every week.
inline constexpr double kLargestReal = std::numeric_limits<float>::max();

inline constexpr RealRange kAnyReal{-kLargestReal, kLargestReal};
inline constexpr RealRange kNonNegativeReal{0, kLargestReal};
// A share of a whole or a level, from 0 to 1.
inline constexpr RealRange kFraction{0, 1};

// The value when the range holds it. Otherwise raises invalid argument (5) for a negative value
// where the range starts at 0, else overflow (6), naming the value as `shown` writes it and the
// range.
double WithinRange(double value, const std::string& shown, const RealRange& range);

// "from 0 to 1".
std::string RangeText(const RealRange& range);

}  // namespace qm
