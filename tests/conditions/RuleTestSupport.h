#pragma once

#include <string>
#include <vector>

#include "conditions/ConditionFunctions.h"
#include "runtime/Variant.h"

namespace qm::test {

// Replaces a built-in procedure for the lifetime of the object, then puts back what was there.
class BuiltinOverride {
public:
    BuiltinOverride(std::string procedure, BuiltinProcedure implementation) : procedure_(std::move(procedure)) {
        previous_ = ConditionFunctions::Register(procedure_, std::move(implementation));
    }
    ~BuiltinOverride() {
        if (previous_) ConditionFunctions::Register(procedure_, previous_);
        else ConditionFunctions::Unregister(procedure_);
    }

private:
    std::string procedure_;
    BuiltinProcedure previous_;
};

// A postfix list written out: numbers as Variant::ToString writes them, strings quoted, keywords by
// name, the null token as NULL.
inline std::string Render(const std::vector<TokenPtr>& tokens) {
    std::string text;
    for (const auto& token : tokens) {
        if (!text.empty()) text += ' ';
        const Variant& value = token->Value();
        if (token->Kind() == Token::String) text += "'" + value.ToString() + "'";
        else if (token->IsNull() && value.Type() != VarType::Boolean) text += "NULL";
        else if (value.Type() == VarType::Boolean) text += value.ToBool() ? "TRUE" : "FALSE";
        else if (token->Kind() == Token::OpenParen) text += "(";
        else if (token->Kind() == Token::CloseParen) text += ")";
        else if (token->Kind() == Token::Separator) text += ";";
        else if (token->Kind() == Token::EndMark) text += "END";
        else if (token->Kind() == Token::Error) text += "ERROR";
        else text += value.ToString();
    }
    return text;
}

}  // namespace qm::test
