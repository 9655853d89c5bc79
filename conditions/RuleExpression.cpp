#include "conditions/RuleExpression.h"

#include <algorithm>

#include "conditions/Condition.h"
#include "conditions/ConditionFunctions.h"
#include "conditions/RuleLexer.h"
#include "conditions/RuleQuote.h"
#include "runtime/Archive.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {

// Empties the value stack however the evaluation ends, so that values left by a failed run
// (or a built-in's run-time error) never reach the next one.
struct StackClearer {
    Stack& stack;
    ~StackClearer() { stack.Clear(); }
};

}  // namespace

bool RuleExpression::TriggerValue(bool& value, std::string& failure) {
    if (stack_.Depth() != 1) {
        failure = "The trigger gives " + std::to_string(stack_.Depth()) + " values; it must give one.";
        return false;
    }
    const TokenPtr token = stack_.Pop();
    if (const auto* flag = std::get_if<bool>(&token->Value().Raw())) {
        value = *flag;
        return true;
    }
    try {
        value = !token->IsNull() && token->Value().ToBool();
    } catch (const RuntimeError&) {
        failure = "The trigger gives " + token->Value().ToString() + ", which is neither true nor false.";
        return false;
    }
    return true;
}

void RuleExpression::SetSource(std::string source) {
    source_ = std::move(source);
    Init();
    Parse();
}

std::string RuleExpression::Title() const {
    return kind_ == TriggerKind ? "Trigger Syntax Error" : "Response Action Syntax Error";
}

std::string RuleExpression::EvaluationTitle() const {
    return kind_ == TriggerKind ? "Trigger Evaluation Error" : "Response Action Evaluation Error";
}

int32_t RuleExpression::RuleId() const { return condition_ ? condition_->Id() : 0; }

void RuleExpression::ShowMessage(const std::string& text, const std::string& title) const {
    if (Prompter* prompter = Platform().prompter) prompter->MessageBox(text, MsgButtons::OK, MsgIcon::None, title);
}

void RuleExpression::Init() {
    position_ = 1;
    tokens_.clear();
    passable_.clear();
    stack_.Clear();
    evaluationErrorShown_ = false;
    syntaxError_ = false;
}

void RuleExpression::Parse() {
    int32_t lastKind = Token::Error;
    if (source_.size() <= MaxSourceLength) {
        RuleLexer lexer(source_, kind_, position_, stack_);
        do {
            TokenPtr token = lexer.Lexan();
            switch (token->Kind()) {
            case Token::KeywordTerm:
            case Token::Number:
            case Token::String:
                tokens_.push_back(token);
                break;
            case Token::Function:
            case Token::Negation:
            case Token::Arithmetic:
            case Token::Relation:
            case Token::Conjunction:
                ParseOperator(token);
                break;
            case Token::OpenParen:
                stack_.Push(token);
                break;
            case Token::CloseParen:
                ParseCloseParen(*token);
                break;
            case Token::EndMark:
                while (!stack_.IsEmpty()) {
                    TokenPtr pending = stack_.Pop();
                    // A parenthesis still open at the end of the text is never closed.
                    if (pending->Kind() == Token::OpenParen) {
                        token->SetKind(Token::Error);
                        break;
                    }
                    tokens_.push_back(std::move(pending));
                }
                break;
            default:
                break;
            }
            lastKind = token->Kind();
        } while (lastKind != Token::EndMark && lastKind != Token::Error);
    } else {
        // Too long for the 16-bit reading position: refused where the position would overflow.
        position_ = static_cast<int16_t>(MaxSourceLength + 1);
    }
    // A partial postfix list is never run, so the operators still pending are of no use.
    stack_.Clear();
    syntaxError_ = lastKind == Token::Error;
    if (!syntaxError_) {
        GatherTokens();
        if (kind_ == TriggerKind) passable_ = PassableOperands(tokens_);
    }
    if (syntaxError_)
        ShowMessage("Syntax error found in Condition Id: " + std::to_string(RuleId()) + " near character position " +
                    std::to_string(position_) + ".\r\n\r\n" + QuoteRule(source_, static_cast<size_t>(position_)),
                    Title());
}

void RuleExpression::GatherTokens() {
    // Each token appears once in the list. The copies share one block, which keeps them alive
    // for as long as any of them is held.
    auto block = std::make_shared<std::vector<Token>>(tokens_.size());
    for (size_t index = 0; index < tokens_.size(); ++index) {
        (*block)[index] = *tokens_[index];
        tokens_[index] = TokenPtr(block, &(*block)[index]);
    }
}

void RuleExpression::ParseOperator(const TokenPtr& token) {
    TokenPtr top = stack_.top();
    if (!top || top->Kind() == Token::OpenParen || token->Precedence() > top->Precedence()) {
        stack_.Push(token);
        return;
    }
    while (!stack_.IsEmpty()) {
        top = stack_.top();
        if (token->Precedence() > top->Precedence() || top->Kind() == Token::OpenParen) break;
        tokens_.push_back(stack_.Pop());
    }
    stack_.Push(token);
}

void RuleExpression::ParseCloseParen(Token& token) {
    bool found = false;
    while (!stack_.IsEmpty() && !found) {
        if (stack_.top()->Kind() != Token::OpenParen) tokens_.push_back(stack_.Pop());
        else found = true;
    }
    if (found) stack_.Pop();
    else token.SetKind(Token::Error);
}

bool RuleExpression::Evaluate() {
    // What parsed before a syntax error is only part of the text: running it could hold where
    // the whole text would not, or run built-ins the text never reaches.
    if (source_.empty() || syntaxError_) return false;
    StackClearer clearer{stack_};
    std::string failure;
    bool error = false;
    int16_t position = 1;
    while (!error && position >= 1 && static_cast<size_t>(position) <= tokens_.size()) {
        if (const int16_t conjunction = passable_.empty() ? 0 : PassOver(position)) {
            position = static_cast<int16_t>(conjunction + 1);
            continue;
        }
        const TokenPtr& token = tokens_[static_cast<size_t>(position) - 1];
        if (token->IsTerm()) {
            stack_.Push(token);
        } else if (condition_) {
            error = ConditionFunctions::FunctionDispatch(*token, stack_, tokens_, position, *condition_, &failure);
        } else {
            error = true;  // built-ins need the rule they belong to
            failure = "The expression belongs to no rule.";
        }
        ++position;
    }
    bool result = true;
    if (!error && kind_ == TriggerKind) error = !TriggerValue(result, failure);
    if (!error) return result;
    // A failing rule fails the same way at every evaluation: say so once, not twice a day.
    if (!evaluationErrorShown_) {
        evaluationErrorShown_ = true;
        // The token that failed stands before the reading position; the last one when the
        // trigger's value did.
        const size_t failed = std::min(static_cast<size_t>(std::max<int16_t>(static_cast<int16_t>(position - 1), 1)),
                                       tokens_.size());
        const size_t place = failed ? static_cast<size_t>(tokens_[failed - 1]->SourcePosition()) : 0;
        std::string text = "Evaluation of Condition Id: " + std::to_string(RuleId()) + " resulted in an error.\r\n\r\n" +
                           QuoteRule(source_, place);
        text += "\r\n\r\n" + failure;
        ShowMessage(text, EvaluationTitle());
    }
    return false;
}

int16_t RuleExpression::PassOver(int16_t position) {
    const PassableOperand& operand = passable_[static_cast<size_t>(position) - 1];
    if (!operand.conjunction || stack_.Depth() != operand.depth) return 0;
    const std::optional<bool> value =
        DecidedConjunction(*stack_.top(), *tokens_[static_cast<size_t>(operand.conjunction) - 1]);
    if (!value || !TaskChecksHold(operand, condition_ ? condition_->GetProject() : nullptr)) return 0;
    // The left operand's value is mostly that yes/no token already.
    TokenPtr decided = NumberToken(*value);
    if (stack_.top() != decided) {
        stack_.Pop();
        stack_.Push(std::move(decided));
    }
    return operand.conjunction;
}

void RuleExpression::WriteProperties(Archive& archive) const {
    archive.WriteProperty(kind_);
    archive.WriteProperty(source_);
}

void RuleExpression::ReadProperties(Archive& archive, float /*version*/) {
    std::string source;
    archive.ReadProperty(kind_);
    archive.ReadProperty(source);
    SetSource(std::move(source));
}

}  // namespace qm
