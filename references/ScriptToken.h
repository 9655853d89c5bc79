#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Variant.h"

namespace qm {

// One lexical unit of an assistant script line: a kind code and a value. The kind codes are
// those the rule language uses for the same units, so both languages read alike; the script
// language keeps its own small token and stack because it sits below the rule language.
struct ScriptToken {
    enum : int32_t {
        Constant = 1,    // a window or control constant (its name in capitals), TRUE or FALSE
        Number = 2,      // double
        String = 3,      // text as written, case kept
        Command = 4,     // the command name in capitals
        OpenParen = 9,
        CloseParen = 10,
        EndOfLine = 12,
        Error = 13,
    };

    int32_t kind = Error;
    Variant value;

    bool IsTerm() const { return kind >= Constant && kind <= String; }
    bool IsCommand() const { return kind == Command; }
};

// The parser's operator stack and the evaluator's value stack of one line. A line holds at most
// 32,765 characters, so its depth always fits a 16-bit count.
class ScriptStack {
public:
    void Push(ScriptToken token) { items_.push_back(std::move(token)); }
    // The top entry, removed. Callers check the depth first.
    ScriptToken Pop() {
        ScriptToken top = std::move(items_.back());
        items_.pop_back();
        return top;
    }
    const ScriptToken& Top() const { return items_.back(); }
    bool IsEmpty() const { return items_.empty(); }
    int16_t Depth() const { return static_cast<int16_t>(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<ScriptToken> items_;
};

}  // namespace qm
