#pragma once

#include "conditions/Stack.h"
#include "conditions/Token.h"

namespace qm {

// The operators of the rule language. Each pops the right operand first, then the left one,
// pushes a new number token with its result and returns the error flag (true on failure).
// Fewer operands than needed fail without popping anything; operands of a wrong kind are
// consumed and nothing is pushed.

// "+", "-", "*", "/" on two numbers. A division by zero fails but still pushes 0.
bool ArithmeticOp(const Token& op, Stack& stack);
// "<", ">", "=", "<=", ">=", "<>" on two terms. A null operand (or FALSE) makes it false;
// a number is less than any text; texts compare by character code.
bool RelationOp(const Token& op, Stack& stack);
// "AND", "OR": both terms taken as 32-bit integers and combined bit by bit; true when not 0.
bool ConjunctionOp(const Token& op, Stack& stack);
// "NOT": the bit-wise complement; a boolean's negation, a number's complement as an integer.
bool LogNegationOp(Stack& stack);

}  // namespace qm
