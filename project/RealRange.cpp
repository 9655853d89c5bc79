/*
 * Checks a real value against a range and raises a described error when the range does not hold
 * it.
 */
#include "project/RealRange.h"

#include <string>

#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"

namespace qm {

double WithinRange(double value, const std::string& shown, const RealRange& range) {
    if (range.Holds(value)) return value;
    const std::string must = ": it must lie " + RangeText(range);
    // Only a range starting at exactly 0 gets the negative wording: -2 in kFraction raises invalid
    // argument, 2 raises overflow. NaN fails Holds and is not below 0, so it takes the overflow
    // branch.
    if (range.lowest == 0 && value < 0)
        Raise(ErrorNumber::InvalidArgument, {}, "The value " + shown + " cannot be negative" + must);
    Raise(ErrorNumber::Overflow, {}, "The value " + shown + " is out of range" + must);
}

std::string RangeText(const RealRange& range) {
    return "from " + NumberToText(range.lowest) + " to " + NumberToText(range.highest);
}

}  // namespace qm
