/*
 * Evaluates the rule language's operators on an operand stack. Each public operator takes its
 * operands through PopOperands (right first, then left), checks their kinds and pushes one number
 * token with its result. It returns true when it fails, and Refuse fills the optional failure text
 * with the reason. An arithmetic result that is not finite raises an Overflow error instead of
 * returning the flag.
 */
#include "conditions/RuleOperators.h"

#include <cmath>
#include <string>

#include "runtime/RuntimeError.h"

namespace qm {

namespace {

const std::string& OperatorText(const Token& op) {
    // A static empty text, so the returned reference stays valid when the operator token's value
    // is not a text.
    static const std::string none;
    const auto* text = std::get_if<std::string>(&op.Value().Raw());
    return text ? *text : none;
}

// -1, 0 or 1. A number is less than any text; texts compare by character code.
int CompareTerms(const Variant& left, const Variant& right) {
    const auto* leftText = std::get_if<std::string>(&left.Raw());
    const auto* rightText = std::get_if<std::string>(&right.Raw());
    if (leftText && rightText) {
        int order = leftText->compare(*rightText);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    // Exactly one side is a text here, and that side is the greater one: a text on the left
    // against a number on the right gives 1.
    if (leftText) return 1;
    if (rightText) return -1;
    // Both sides are numbers, compared as doubles: 2 against 10 gives -1.
    double a = left.ToDouble(), b = right.ToDouble();
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Fails the operation, saying why when the caller asked. Returns the error flag.
bool Refuse(std::string* failure, std::string reason) {
    if (failure) *failure = std::move(reason);
    return true;
}

// An operand as a reason names it.
std::string Described(const Token& operand) {
    if (operand.Kind() == Token::String) return "the text '" + operand.Value().ToString() + "'";
    if (operand.IsNull()) return "no value (FALSE, or a worker that was not found)";
    if (operand.Kind() == Token::KeywordTerm) return "the keyword " + operand.Value().ToString();
    return operand.Value().ToString();
}

// Pops the right operand, then the left one; pops nothing and fails with fewer than two values.
bool PopOperands(const Token& op, Stack& stack, TokenPtr& left, TokenPtr& right, std::string* failure) {
    // The callers return their own error flag when this returns false, so this does not return
    // Refuse's result.
    if (stack.Depth() < 2) {
        Refuse(failure, "The operator " + OperatorText(op) + " needs a value on each side.");
        return false;
    }
    right = stack.Pop();
    left = stack.Pop();
    return true;
}

// Operands must be values (terms): a value the rule wrote or a built-in gave.
bool AreTerms(const Token& op, const Token& left, const Token& right, std::string* failure) {
    if (left.IsTerm() && right.IsTerm()) return true;
    Refuse(failure, "The operator " + OperatorText(op) + " was given no value to work on.");
    return false;
}

}  // namespace

bool ArithmeticOp(const Token& op, Stack& stack, std::string* failure) {
    TokenPtr left, right;
    // Missing operands fail with nothing popped and nothing pushed.
    if (!PopOperands(op, stack, left, right, failure)) return true;
    // The first operand that is not a number ends the operation. Both operands are already popped,
    // and nothing is pushed.
    for (const TokenPtr& operand : {left, right})
        if (operand->Kind() != Token::Number)
            return Refuse(failure,
                          "The operator " + OperatorText(op) + " takes numbers, not " + Described(*operand) + ".");
    double a = left->Value().ToDouble(), b = right->Value().ToDouble();
    bool error = false;
    double result = 0;
    const std::string& text = OperatorText(op);
    if (text == "*") {
        result = a * b;
    } else if (text == "/") {
        // Dividing by 0 leaves the result at 0. That 0 is still pushed, and the returned flag
        // reports the failure.
        if (b != 0) result = a / b;
        else error = Refuse(failure, "The operator / divides by 0.");
    } else if (text == "+") {
        result = a + b;
    } else {
        result = a - b;
    }
    // An overflow such as 1e308 * 10 raises an error here, before anything is pushed.
    if (!std::isfinite(result)) Raise(ErrorNumber::Overflow, "RuleExpression");
    stack.Push(NumberToken(result));
    return error;
}

bool RelationOp(const Token& op, Stack& stack, std::string* failure) {
    TokenPtr left, right;
    if (!PopOperands(op, stack, left, right, failure) || !AreTerms(op, *left, *right, failure)) return true;
    bool result = false;
    // A null operand skips the comparison, so the result stays false for every operator, "<>"
    // included.
    if (!left->IsNull() && !right->IsNull()) {
        int order = CompareTerms(left->Value(), right->Value());
        const std::string& text = OperatorText(op);
        if (text == "<") result = order < 0;
        else if (text == ">") result = order > 0;
        else if (text == "=") result = order == 0;
        else if (text == "<=") result = order <= 0;
        else if (text == ">=") result = order >= 0;
        else result = order != 0;
    }
    stack.Push(NumberToken(result));
    return false;
}

bool ConjunctionOp(const Token& op, Stack& stack, std::string* failure) {
    TokenPtr left, right;
    if (!PopOperands(op, stack, left, right, failure) || !AreTerms(op, *left, *right, failure)) return true;
    const bool isAnd = OperatorText(op) == "AND";
    // Two yes/no values (-1 and 0) combine bit by bit as they do by truth.
    const auto* leftFlag = std::get_if<bool>(&left->Value().Raw());
    const auto* rightFlag = std::get_if<bool>(&right->Value().Raw());
    // Two booleans combine by truth rather than by their bits.
    if (leftFlag && rightFlag) {
        stack.Push(NumberToken(isAnd ? *leftFlag && *rightFlag : *leftFlag || *rightFlag));
        return false;
    }
    // Other values combine as 32-bit integers. For example, 6 AND 3 gives 6 & 3 = 2, which is not
    // 0 and so true, while 4 AND 3 gives 0, which is false.
    int32_t a = left->Value().ToInt32(), b = right->Value().ToInt32();
    int32_t combined = isAnd ? (a & b) : (a | b);
    stack.Push(NumberToken(combined != 0));
    return false;
}

bool LogNegationOp(Stack& stack, std::string* failure) {
    if (stack.IsEmpty()) return Refuse(failure, "NOT has no value on its right.");
    TokenPtr operand = stack.Pop();
    if (!operand->IsTerm()) return Refuse(failure, "NOT was given no value to work on.");
    if (const auto* flag = std::get_if<bool>(&operand->Value().Raw())) {
        stack.Push(NumberToken(!*flag));
    } else {
        // A non-boolean is complemented bit by bit: ~0 is -1, ~(-1) is 0, and ~5 is -6.
        stack.Push(NumberToken(static_cast<int32_t>(~operand->Value().ToInt32())));
    }
    return false;
}

}  // namespace qm
