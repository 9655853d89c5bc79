#include "conditions/Token.h"

#include "runtime/Archive.h"

namespace qm {

int16_t Token::Precedence() const {
    switch (kind_) {
    case Function: return 98;
    case Negation: return 97;
    case Arithmetic: {
        const auto* op = std::get_if<std::string>(&value_.Raw());
        return op && (*op == "*" || *op == "/") ? 96 : 95;
    }
    case Relation: return 94;
    case Conjunction: {
        const auto* op = std::get_if<std::string>(&value_.Raw());
        return op && *op == "AND" ? 93 : 92;
    }
    case OpenParen:
    case CloseParen: return 99;
    default: return 100;
    }
}

bool Token::IsNull() const {
    // Only numbers and booleans can equal 0; a text never does.
    return kind_ == KeywordTerm && value_.IsNumeric() && value_.ToDouble() == 0.0;
}

void Token::MakeNull() {
    kind_ = KeywordTerm;
    value_ = Variant(int16_t{0});
}

std::shared_ptr<Token> Token::NullToken() {
    static const std::shared_ptr<Token> null = [] {
        auto token = std::make_shared<Token>();
        token->MakeNull();
        return token;
    }();
    return null;
}

TokenPtr NumberToken(Variant value) {
    if (const auto* flag = std::get_if<bool>(&value.Raw())) {
        static const TokenPtr yes = std::make_shared<Token>(Token::Number, Variant(true));
        static const TokenPtr no = std::make_shared<Token>(Token::Number, Variant(false));
        return *flag ? yes : no;
    }
    return std::make_shared<Token>(Token::Number, std::move(value));
}

void Token::WriteProperties(Archive& archive) const {
    archive.WriteProperty(kind_);
    archive.WriteProperty(value_);
}

void Token::ReadProperties(Archive& archive, float /*version*/) {
    archive.ReadProperty(kind_);
    archive.ReadProperty(value_);
}

bool IsKeyword(const Token& token, std::string_view word) {
    if (token.Kind() != Token::KeywordTerm) return false;
    const auto* text = std::get_if<std::string>(&token.Value().Raw());
    return text && *text == word;
}

}  // namespace qm
