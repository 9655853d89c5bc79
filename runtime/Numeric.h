#pragma once

#include <cstdint>
#include <string>

// Arithmetic on fixed-width numbers, used wherever results depend on it:
// 16-bit and 32-bit fields raise the overflow error (6) instead of wrapping, and
// conversions of fractional values to integers round half to even.
namespace qm {

// Round half to even, the rounding of every conversion to an integer.
double RoundHalfEven(double value);
// Round to the given number of decimals, halves to even.
double RoundHalfEven(double value, int digits);

// The shortest decimal that reads back as the single: a single-precision sum near 8E+37 is
// 8E+37, not the 7.99999995904E+37 its double shows; 12345678 stays 12345678.
double ShortestDecimal(float value);
// The shortest text that reads back as the same double, in the form of the program's other number
// texts: 3.0000001, not the 3 six digits give; 1E+300.
std::string ShortestText(double value);

// Conversions that raise the overflow error when the rounded value does not fit (or is NaN).
int16_t ToInt16(double value);
int32_t ToInt32(double value);

// 16-bit arithmetic that raises the overflow error outside -32768..32767.
int16_t AddInt16(int16_t a, int16_t b);
int16_t SubInt16(int16_t a, int16_t b);
int16_t MulInt16(int16_t a, int16_t b);
// Integer division: truncates toward zero; raises division by zero (11).
int16_t DivInt16(int16_t a, int16_t b);

int32_t AddInt32(int32_t a, int32_t b);
int32_t SubInt32(int32_t a, int32_t b);
int32_t MulInt32(int32_t a, int32_t b);

// Narrowing of a wide integer result into a 16-bit or 32-bit field, raising overflow when it
// does not fit.
int16_t CheckedInt16(int64_t value);
int32_t CheckedInt32(int64_t value);

}  // namespace qm
