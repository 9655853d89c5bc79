#pragma once

#include <cstdint>
#include <string>

#include "conditions/Stack.h"
#include "conditions/Token.h"

namespace qm {

// Cuts a rule expression's text into tokens, one per call, for the parser. Everything read is
// upper-cased; blanks, tabs, line ends and commas separate tokens. Names are accepted only as
// keywords or as built-ins legal for the expression's kind, and a trigger refuses arithmetic
// and ";" while a response action refuses relations, AND, OR, NOT and ANY. Whatever cannot be
// accepted comes back as an error token; the reading position then tells where.
class RuleLexer {
public:
    // `position` is the 1-based index of the next character, owned by the expression; the
    // lexer only looks at the top of the parser's operator stack (to tell a sign from a minus).
    RuleLexer(const std::string& source, int32_t expressionKind, int16_t& position, const Stack& operators)
        : source_(source), expressionKind_(expressionKind), position_(position), operators_(operators) {}

    TokenPtr Lexan();

private:
    bool IsTrigger() const { return expressionKind_ == 1; }
    // The upper-cased character at the reading position, or the empty text past the end.
    std::string ReadChar();
    void PutBack() { --position_; }

    bool GetNumber(const std::string& first, Token& token);
    bool GetIdentifier(const std::string& first, Token& token);
    bool GetRelation(const std::string& first, Token& token);
    bool GetArithmetic(const std::string& first, Token& token);
    bool GetLiteral(Token& token);

    const std::string& source_;
    int32_t expressionKind_;
    int16_t& position_;
    const Stack& operators_;
};

}  // namespace qm
