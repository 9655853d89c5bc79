#pragma once

#include <string>

#include "conditions/Stack.h"
#include "conditions/Token.h"

namespace qm {

// The operators of the rule language. Each pops the right operand first, then the left one,
// pushes a new number token with its result and returns the error flag (true on failure).
// Fewer operands than needed fail without popping anything; operands of a wrong kind are
// consumed and nothing is pushed. On failure `failure`, when given, receives the reason.

// "+", "-", "*", "/" on two numbers. A division by zero fails but still pushes 0.
bool ArithmeticOp(const Token& op, Stack& stack, std::string* failure = nullptr);
// "<", ">", "=", "<=", ">=", "<>" on two terms. A null operand (or FALSE) makes it false;
// a number is less than any text; texts compare by character code.
bool RelationOp(const Token& op, Stack& stack, std::string* failure = nullptr);
// "AND", "OR": both terms taken as 32-bit integers and combined bit by bit; true when not 0.
bool ConjunctionOp(const Token& op, Stack& stack, std::string* failure = nullptr);
// "NOT": the bit-wise complement; a boolean's negation, a number's complement as an integer.
bool LogNegationOp(Stack& stack, std::string* failure = nullptr);

}  // namespace qm
