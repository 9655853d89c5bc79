/*
 * Cuts the rule text into tokens one call at a time. Lexan skips blanks and commas, notes where
 * the token starts, and picks a reader by the first character; each reader takes the rest through
 * ReadChar and steps back with PutBack when it has read one character too far. Every reader first
 * marks the token as an error and changes the kind only on success, so a refused token leaves the
 * shared position where reading stopped, and the parser reports that position.
 */
#include "conditions/RuleLexer.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "conditions/ConditionFunctions.h"

namespace qm {

namespace {

// A carriage return is a blank too: rule texts stored with CR LF line ends must read alike.
bool IsBlank(const std::string& c) { return c == " " || c == "\t" || c == "\n" || c == "\r"; }
bool IsDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool IsLetter(const std::string& c) { return c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z'; }

}  // namespace

// The position advances even past the end, so it can exceed the text length; PutBack undoes
// exactly one such step.
std::string RuleLexer::ReadChar() {
    std::string c;
    if (position_ >= 1 && static_cast<size_t>(position_) <= source_.size()) {
        char ch = source_[static_cast<size_t>(position_) - 1];
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        c = std::string(1, ch);
    }
    ++position_;
    return c;
}

TokenPtr RuleLexer::Lexan() {
    auto token = std::make_shared<Token>();
    token->SetKind(Token::Error);
    std::string c;
    do {
        c = ReadChar();
    } while (IsBlank(c) || c == ",");
    // This is the 1-based index of the token's first character, because ReadChar has already moved
    // past it: in "  AND", the A is at 3 and the position is then 4, so start is 3.
    const int32_t start = position_ - 1;

    if (c == "." || IsDigit(c)) {
        GetNumber(c, *token);
    } else if (IsLetter(c)) {
        GetIdentifier(c, *token);
    } else if (c == ">" || c == "<" || c == "=") {
        GetRelation(c, *token);
    } else if (c == "+" || c == "-" || c == "*" || c == "/") {
        GetArithmetic(c, *token);
    } else if (c == "(") {
        token->SetKind(Token::OpenParen);
    } else if (c == ")") {
        token->SetKind(Token::CloseParen);
    } else if (c == "'") {
        GetLiteral(*token);
    } else if (c.empty() || c == "!") {
        token->SetKind(Token::EndMark);
    } else if (c == ";" && !IsTrigger()) {
        token->SetKind(Token::Separator);
    }
    token->SetSourcePosition(start);
    return token;
}

bool RuleLexer::GetNumber(const std::string& first, Token& token) {
    token.SetKind(Token::Error);
    std::string text = first;
    bool pointSeen = first == ".";
    for (;;) {
        std::string c = ReadChar();
        // Blanks inside a numeral are skipped, so "1 2" reads as 12.
        if (IsBlank(c)) continue;
        if (IsDigit(c)) {
            text += c;
        } else if (c == ".") {
            if (pointSeen) return false;
            pointSeen = true;
            text += c;
        } else {
            PutBack();
            break;
        }
    }
    // A missing integer or fraction part reads as 0: "-", ".", "-.5" and "5." are numbers.
    // The point is the decimal separator whatever the user's locale, so no C-library
    // conversion that follows the locale is used here.
    bool hasDigit = text.find_first_of("0123456789") != std::string::npos;
    double value = 0.0;
    if (hasDigit) {
        const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A numeral beyond the range of a double cannot be held; refuse it like any bad character.
        if (status != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    }
    token.SetKind(Token::Number);
    token.SetValue(value);
    return true;
}

bool RuleLexer::GetIdentifier(const std::string& first, Token& token) {
    token.SetKind(Token::Error);
    std::string name = first;
    for (;;) {
        std::string c = ReadChar();
        if (!IsLetter(c)) {
            PutBack();
            break;
        }
        name += c;
    }
    bool trigger = IsTrigger();
    // Only letters make a name, so "A1" reads as the name A followed by the number 1. In an
    // action, AND, OR, NOT and ANY stay errors.
    if (name == "AND" || name == "OR") {
        if (trigger) token = Token(Token::Conjunction, name);
    } else if (name == "NOT") {
        if (trigger) token = Token(Token::Negation, name);
    } else if (name == "ANY") {
        if (trigger) token = Token(Token::KeywordTerm, name);
    } else if (name == "ACTIVE") {
        token = Token(Token::KeywordTerm, name);
    } else if (name == "TRUE" || name == "FALSE") {
        // TRUE and FALSE carry a boolean value, not a name.
        token = Token(Token::KeywordTerm, name == "TRUE");
    } else if (const BuiltinFunction* row = ConditionFunctions::Find(name);
               row && ConditionFunctions::IsLegalIn(*row, trigger ? FunctionLists::Trigger : FunctionLists::Action)) {
        token = Token(Token::Function, name);
        token.SetBuiltin(row);
    }
    return token.Kind() != Token::Error;
}

bool RuleLexer::GetRelation(const std::string& first, Token& token) {
    token.SetKind(Token::Error);
    if (!IsTrigger()) return false;
    std::string op = first;
    for (;;) {
        std::string c = ReadChar();
        if (IsBlank(c)) continue;
        // Blanks between the characters are skipped, so "< =" reads as "<=". Any third character,
        // or pairs such as "><" or "==", is refused.
        if (c == ">") {
            if (op != "<") return false;
            op = "<>";
        } else if (c == "<") {
            return false;
        } else if (c == "=") {
            if (op == "<") op = "<=";
            else if (op == ">") op = ">=";
            else return false;
        } else {
            PutBack();
            token = Token(Token::Relation, op);
            return true;
        }
    }
}

bool RuleLexer::GetArithmetic(const std::string& first, Token& token) {
    token.SetKind(Token::Error);
    // A minus is a sign where an operand must follow: at the start or after a binary operator.
    // The previous token is not looked at, only the parser's pending operators.
    TokenPtr pending = operators_.top();
    // A leading minus, or one after a pending binary operator, starts a negative number: "-3" and
    // "- 3" are each one token, and a lone "-" reads as 0.
    if (first == "-" && (!pending || pending->IsBinaryOp())) return GetNumber(first, token);
    // In a trigger, a minus that is not a sign is refused, and so are +, * and /.
    if (IsTrigger()) return false;
    token = Token(Token::Arithmetic, first);
    return true;
}

bool RuleLexer::GetLiteral(Token& token) {
    token.SetKind(Token::Error);
    std::string literal;
    for (;;) {
        std::string c = ReadChar();
        // An unclosed quote runs to the end of the text and is refused. The text arrives
        // upper-cased, and a quote always closes it.
        if (c.empty()) return false;
        if (c == "'") break;
        literal += c;
    }
    token = Token(Token::String, literal);
    return true;
}

}  // namespace qm
