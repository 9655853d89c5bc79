#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Persistent.h"
#include "runtime/Variant.h"

namespace qm {

struct BuiltinFunction;

// One lexical unit of the rule language (and of the assistant's script commands): a kind code
// and a value. Operators and built-ins never change a token; they make a new one for a result.
class Token : public Persistent {
public:
    // Kind codes.
    enum : int32_t {
        None = 0,
        KeywordTerm = 1,   // "ANY", "ACTIVE", TRUE/FALSE as booleans, the null token (integer 0)
        Number = 2,        // a numeral's double, or a result: any number or a boolean
        String = 3,        // upper-cased text of a quoted literal
        Function = 4,
        Negation = 5,
        Arithmetic = 6,
        Relation = 7,
        Conjunction = 8,
        OpenParen = 9,
        CloseParen = 10,
        Separator = 11,
        EndMark = 12,
        Error = 13,
    };

    Token() = default;
    Token(int32_t kind, Variant value) : kind_(kind), value_(std::move(value)) {}

    int32_t Kind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    const Variant& Value() const { return value_; }
    void SetValue(Variant value) { value_ = std::move(value); }
    // The row of the built-in a function token names, looked up once when the text is read;
    // nullptr for every other token (and a function token made elsewhere: found by its name).
    const BuiltinFunction* Builtin() const { return builtin_; }
    void SetBuiltin(const BuiltinFunction* builtin) { builtin_ = builtin; }
    // Where the token starts in its rule's text (a character position from 1; 0 when it was made
    // while the rule ran). Not stored: a text read back is parsed again.
    int32_t SourcePosition() const { return sourcePosition_; }
    void SetSourcePosition(int32_t position) { sourcePosition_ = position; }

    // Binding strength for the parser: function 98, NOT 97, "*" "/" 96, "+" "-" 95,
    // relations 94, AND 93, OR 92, parentheses 99, everything else 100.
    int16_t Precedence() const;
    bool IsTerm() const { return kind_ >= KeywordTerm && kind_ <= String; }
    bool IsBinaryOp() const { return kind_ >= Arithmetic && kind_ <= Conjunction; }
    // A keyword term whose value equals the number 0: the null token, and also FALSE.
    bool IsNull() const;
    void MakeNull();

    // The null token. One is shared by every evaluation: a token on the value stack is never
    // changed, so results that are alike need not be made anew.
    static std::shared_ptr<Token> NullToken();

    std::string ClassName() const override { return "Token"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int32_t kind_ = None;
    Variant value_;
    const BuiltinFunction* builtin_ = nullptr;
    int32_t sourcePosition_ = 0;
};

using TokenPtr = std::shared_ptr<Token>;

// A result (kind 2) holding the value: TRUE and FALSE are two shared tokens, any other value
// a new one, in the memory of a result dropped before.
TokenPtr NumberToken(Variant value);

// A keyword term holding that word ("ANY", "ACTIVE").
bool IsKeyword(const Token& token, std::string_view word);

}  // namespace qm
